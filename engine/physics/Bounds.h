#pragma once

#include "engine/math/Math.h"

namespace engine {

// Axis-aligned box in world units, given by its centre and half sizes.
struct Bounds {
    Vector2 center;
    Vector2 extents;

    Vector2 min() const { return center - extents; }
    Vector2 max() const { return center + extents; }
    Vector2 size() const { return extents * 2.0f; }
    bool Contains(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    static Bounds FromMinMax(Vector2 lo, Vector2 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

}  // namespace engine
