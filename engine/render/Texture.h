#pragma once

#include <cstdint>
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

    const PixelImage& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }

private:
    PixelImage image_;
    std::string name_;
    std::uint64_t id_;
};

}  // namespace engine
