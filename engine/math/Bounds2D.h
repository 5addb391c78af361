/*
 * Box tests and growth on a pair of corners, with edges counted as inside. No method reorders the
 * corners, so callers keep min at or below max on both axes.
 */
#pragma once

#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned box in world units (or pixels for screen-space renderers).
struct Bounds2D {
    Vector2 min, max;

    static Bounds2D FromCenter(Vector2 center, Vector2 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    void Encapsulate(Vector2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Moves every side by amount, so a width of 2 expanded by 0.5 becomes 3.
    void Expand(float amount) {
        min -= Vector2{amount, amount};
        max += Vector2{amount, amount};
    }
};

}  // namespace engine
