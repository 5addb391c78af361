#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// An image that back ends may upload once and draw many times. Shared by sprites; a back end
// keeps its own copy (an SDL texture) for as long as the Texture lives.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(PixelImage image, std::string name);
    static std::shared_ptr<Texture> Create(PixelImage image, std::string name = {});
    // A picture painted when its pixels are first asked for: art that a level may never show (the
    // other world's backdrop, frames of an animation not reached yet) costs nothing until it does.
    // `paint` must return a width x height picture; it runs at most once.
    static std::shared_ptr<Texture> CreatePainted(int width, int height, std::function<PixelImage()> paint,
                                                  std::string name = {});

    // Empty once the pixels have been released; the size stays.
    const PixelImage& image() const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }

    // Art that nothing reads back may be held by a back end alone: one that keeps its own copy for as
    // long as it runs lets the pixels go once it has them. Off by default.
    bool releasable() const { return releasable_; }
    void SetReleasable(bool releasable) { releasable_ = releasable; }
    // True too for a picture not painted yet: asking for its pixels paints it.
    bool hasPixels() const { return !image_.empty() || paint_ != nullptr; }
    bool painted() const { return paint_ == nullptr; }
    void ReleasePixels() const {
        image_ = PixelImage();
        paint_ = nullptr;
    }

  private:
    mutable PixelImage image_;
    mutable std::function<PixelImage()> paint_;
    int width_ = 0, height_ = 0;
    std::string name_;
    std::uint64_t id_;
    bool releasable_ = false;
};

}  // namespace engine
