#include "engine/render/Texture.h"

#include <atomic>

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

}  // namespace engine
