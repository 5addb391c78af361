#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// One convex piece, circle or edge chain of a collider, in the frame a matrix maps it to.
struct ShapeDesc {
    enum class Kind { Circle, Polygon, Chain };
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;  // polygon corners (any winding) or chain vertices
    Vector2 center;               // circle centre
    float radius = 0;             // circle radius
};

// Largest stretch the matrix gives a unit vector; circles scale by it.
inline float MaxScale(const Matrix2D& m) {
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    return std::max(sx, sy);
}

}  // namespace engine
