/*
 * Turns an image into a single draw command, adding the sprite, grey look and fill settings to the
 * shared part. Linear fills are cut here by moving corners and texture range together, while a
 * radial fill keeps the full quad and only carries its settings.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

UiRect BoundsOf(const Vector2 c[4]) {
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
        hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
    }
    return UiRect::MinMax(lo, hi);
}

// Shrinks the quad to the filled part for the linear fills.
void ApplyLinearFill(UiDrawCommand& cmd, ImageFillMethod method, int origin, float f) {
    Vector2* c = cmd.corners;  // top left, top right, bottom right, bottom left
    Vector2 tl = c[0], tr = c[1], br = c[2], bl = c[3];
    if (method == ImageFillMethod::Horizontal) {
        if (origin == 1) {
            // The texture range is cut along with the corners, so the sprite is cropped and not
            // squeezed: a quarter filled from the right starts at u = 0.75.
            c[0] = Lerp(tr, tl, f);
            c[3] = Lerp(br, bl, f);
            cmd.uvMin.x = 1 - f;
        } else {
            c[1] = Lerp(tl, tr, f);
            c[2] = Lerp(bl, br, f);
            cmd.uvMax.x = f;
        }
    } else {
        // Texture v runs down from the top, so a fill from the top ends at f and one from the
        // bottom starts at 1 - f.
        if (origin == 1) {
            c[3] = Lerp(tl, bl, f);
            c[2] = Lerp(tr, br, f);
            cmd.uvMax.y = f;
        } else {
            c[0] = Lerp(bl, tl, f);
            c[1] = Lerp(br, tr, f);
            cmd.uvMin.y = 1 - f;
        }
    }
    // The bounds from MakeCommand cover the uncut rectangle and would be too large now.
    cmd.bounds = BoundsOf(c);
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // NaN is caught first, as clamp does not turn it into a number in range.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Paint(UiDrawList& list, const UiPaintContext& where) const {
    bool isFilled = type == ImageType::Filled;
    if (isFilled && fillAmount_ <= 0) return;
    UiDrawCommand cmd = MakeCommand(sprite.empty() ? UiDrawKind::Rect : UiDrawKind::Image, where);
    cmd.sprite = sprite;
    cmd.grey = grey;
    cmd.filled = isFilled;
    cmd.fillMethod = fillMethod;
    cmd.fillOrigin = fillOrigin;
    cmd.fillClockwise = fillClockwise;
    cmd.fillAmount = isFilled ? fillAmount_ : 1.0f;
    if (isFilled && fillMethod != ImageFillMethod::Radial360 && fillAmount_ < 1)
        ApplyLinearFill(cmd, fillMethod, fillOrigin, fillAmount_);
    list.commands.push_back(std::move(cmd));
}

}  // namespace engine
