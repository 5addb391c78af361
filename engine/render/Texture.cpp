#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(PixelImage image, std::string name)
    : image_(std::move(image)),
      width_(image_.width()),
      height_(image_.height()),
      name_(std::move(name)),
      id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::Create(PixelImage image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::CreatePainted(int width, int height, std::function<PixelImage()> paint,
                                                std::string name) {
    auto texture = std::make_shared<Texture>(PixelImage(), std::move(name));
    texture->width_ = std::max(0, width);
    texture->height_ = std::max(0, height);
    if (texture->width_ > 0 && texture->height_ > 0) texture->paint_ = std::move(paint);
    return texture;
}

const PixelImage& Texture::image() const {
    if (paint_) {
        // Cleared first: a painter that asked for its own picture would otherwise run again.
        auto paint = std::move(paint_);
        paint_ = nullptr;
        image_ = paint();
        if (image_.width() != width_ || image_.height() != height_) {
            // Sprites were sized from the promised size; a picture of another size would be drawn
            // stretched or cut, so a transparent one stands in and the mistake is logged.
            Log::Error("the picture '" + name_ + "' was painted " + std::to_string(image_.width()) + "x" +
                       std::to_string(image_.height()) + " instead of " + std::to_string(width_) + "x" +
                       std::to_string(height_));
            image_ = PixelImage(width_, height_);
        }
    }
    return image_;
}

}  // namespace engine
