/*
 * Holds a rectangle as corner and size, with the edge, hit and overlap arithmetic that layout,
 * clipping and navigation share.
 */
#pragma once

#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle: position of its minimum corner and its size.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr UiRect() = default;
    constexpr UiRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static UiRect MinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        // Edges count as inside, so a point on a shared edge lies in both neighbours.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    // Empty (zero size) when the two do not overlap.
    UiRect Intersect(const UiRect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        // Clamping keeps sizes from going negative: spans 0 to 10 and 20 to 30 give 10 - 20 = -10,
        // stored as 0.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Compares floats exactly, without tolerance.
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
