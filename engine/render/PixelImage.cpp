/*
 * Turns float colours into bytes and composites them onto a CPU picture; a translucent blend goes
 * through floats and is rounded back.
 */
#include "engine/render/PixelImage.h"

#include <cmath>

namespace engine {

namespace {
std::uint8_t ToByte(float v) {
    // Clamping first keeps the rounded result within 0..255, so the cast cannot wrap: 1.7 gives
    // 255, and 0.5 gives 127.5, rounded to 128.
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

Color32 Color32::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

PixelImage::PixelImage(int width, int height, Color32 fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void PixelImage::Blend(int x, int y, Color c) {
    if (c.a <= 0) return;
    // Fully opaque: "over" gives the colour itself, without the arithmetic.
    if (c.a == 1.0f) {
        Set(x, y, Color32::From(c));
        return;
    }
    Color d = At(x, y).ToColor();
    float a = c.a + d.a * (1 - c.a);
    if (a <= 0) return;
    Color out{(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
              (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
    Set(x, y, Color32::From(out));
}

}  // namespace engine
