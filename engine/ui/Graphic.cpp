/*
 * Gives drawable widgets a shared hit test and the common part of their draw commands. Both work
 * from a paint context, handed in by the caller or worked out here from the rectangle, and both
 * rely on its matrix from own space to the screen.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

// Alpha stays 1 because the groups above are not consulted; without a RectTransform the other
// defaults stay too.
UiPaintContext Graphic::CurrentContext() const {
    UiPaintContext where;
    if (auto* rt = rectTransform()) {
        where.toScreen = rt->LocalToScreen();
        where.rect = rt->rect();
    }
    return where;
}

bool Graphic::Raycast(Vector2 screen) const {
    return Raycast(screen, CurrentContext());
}

bool Graphic::Raycast(Vector2 screen, const UiPaintContext& where) const {
    // A widget scaled to nothing (a popup before it grows) has no inside.
    if (std::fabs(where.toScreen.Determinant()) < 1e-9f) return false;
    // Taking the point back into own space keeps the test exact for a rotated rectangle, whose
    // screen bounds would be too large.
    return where.rect.Contains(where.toScreen.Inverse().Apply(screen));
}

UiDrawCommand Graphic::MakeCommand(UiDrawKind kind, const UiPaintContext& where) const {
    UiDrawCommand cmd;
    cmd.kind = kind;
    cmd.objectName = gameObject().name();
    cmd.color = {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * where.alpha};
    const Matrix2D& m = where.toScreen;
    const UiRect& r = where.rect;
    // Top left, top right, bottom right, bottom left, with own y pointing up; the linear fills of
    // an image depend on this order.
    cmd.corners[0] = m.Apply({r.xMin(), r.yMax()});
    cmd.corners[1] = m.Apply({r.xMax(), r.yMax()});
    cmd.corners[2] = m.Apply({r.xMax(), r.yMin()});
    cmd.corners[3] = m.Apply({r.xMin(), r.yMin()});
    Vector2 lo = cmd.corners[0], hi = cmd.corners[0];
    for (const Vector2& c : cmd.corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    cmd.bounds = UiRect::MinMax(lo, hi);
    // A top edge running along (1, -1) on screen gives atan2(1, 1), a turn of 45 degrees.
    Vector2 top = cmd.corners[1] - cmd.corners[0];
    // Screen y points down, so a counter-clockwise turn shows as a negative y component.
    cmd.rotation = std::atan2(-top.y, top.x) * RAD2DEG;
    return cmd;
}

}  // namespace engine
