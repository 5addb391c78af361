#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Splits a simple polygon (either winding, convex or not) into convex counter-clockwise pieces of
// at most maxVertices corners: ear clipping, then Hertel-Mehlhorn merging of the triangles.
// Degenerate input (fewer than three distinct corners, no area) gives no pieces.
std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& polygon, int maxVertices = 8);

float SignedArea(const std::vector<Vector2>& polygon);

}  // namespace engine
