#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// One pixel in straight (not premultiplied) alpha, bytes in R, G, B, A order.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// A CPU-side RGBA picture: generated art, rendered text, or a read-back frame.
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Color32 At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void Set(int x, int y, Color32 c) { pixels_[static_cast<std::size_t>(y) * width_ + x] = c; }
    // Composites c over the pixel with straight-alpha "over".
    void Blend(int x, int y, Color c);
    const Color32* data() const { return pixels_.data(); }
    Color32* data() { return pixels_.data(); }
    int pitch() const { return width_ * 4; }

private:
    int width_ = 0, height_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace engine
