#pragma once

#include <vector>

#include "engine/camera/ConfinerShape.h"
#include "engine/core/Component.h"

namespace engine {

// Extension of a virtual camera on the same object: keeps the camera's whole view inside a
// polygon (world units), at whatever orthographic size the camera has.
class CameraConfiner2D : public Component {
public:
    // The bounding shape, in world units. A level's bounds collider hands its points here.
    void SetBoundingShape(std::vector<Vector2> worldPoints) { shape_.SetPolygon(std::move(worldPoints)); }
    const std::vector<Vector2>& boundingShape() const { return shape_.polygon(); }
    // Drops what was worked out for the old shape or sizes (kept for callers that changed the shape in
    // place).
    void InvalidateCache() { shape_.SetPolygon(shape_.polygon()); }

    Vector2 Confine(Vector2 wanted, Vector2 halfExtents) const { return shape_.Confine(wanted, halfExtents); }
    bool Fits(Vector2 center, Vector2 halfExtents) const { return shape_.Fits(center, halfExtents); }

private:
    ConfinerShape shape_;
};

}  // namespace engine
