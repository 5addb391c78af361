#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The geometry behind the 2D confiner: given a simple polygon (any winding, convex or not) and
// the half extents of a view, it finds the view centre nearest to a wanted one such that the
// whole view rectangle lies inside the polygon. When the view is larger than the polygon allows,
// the view is shrunk for the search only, so the camera settles at the polygon's most central
// place for that shape.
class ConfinerShape {
public:
    // Views may overlap the outline by this much (world units) because of rounding.
    static constexpr float TOLERANCE = 1e-4f;

    void SetPolygon(std::vector<Vector2> points);
    const std::vector<Vector2>& polygon() const { return polygon_; }
    bool empty() const { return polygon_.size() < 3; }

    bool Contains(Vector2 point) const;
    // True when the view rectangle (centre, half extents) lies inside the polygon.
    bool Fits(Vector2 center, Vector2 halfExtents) const;
    Vector2 Confine(Vector2 wanted, Vector2 halfExtents) const;

private:
    struct Segment {
        Vector2 a, b;
    };
    struct Cache {
        Vector2 half{-1, -1};
        Vector2 searchHalf;  // the half extents actually searched (shrunk when the view is too large)
        std::vector<Segment> segments;
        std::vector<Vector2> points;  // valid segment ends and crossings
        bool anyValid = false;
    };
    void Build(Cache& cache, Vector2 half) const;
    bool Nearest(const Cache& cache, Vector2 wanted, Vector2& out) const;
    bool EdgeEntersRect(Vector2 a, Vector2 b, Vector2 center, Vector2 half) const;

    std::vector<Vector2> polygon_;
    mutable Cache cache_;
};

}  // namespace engine
