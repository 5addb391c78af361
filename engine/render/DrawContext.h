#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Bounds2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"

namespace engine {

// Where a renderer draws in one pass: the back end and the mapping from its space (world units
// seen by a camera, or virtual screen pixels) to target pixels.
class DrawContext {
public:
    // World pass: the camera's view rectangle maps onto the whole target.
    static DrawContext World(RenderBackend& backend, Bounds2D view);
    // Screen pass: virtual pixels (origin top-left, y down) scaled onto the target.
    static DrawContext Screen(RenderBackend& backend, Vector2 virtualSize);

    RenderBackend& backend() const { return *backend_; }
    bool screenSpace() const { return screen_; }
    Vector2 ToTarget(Vector2 p) const { return {(p.x - origin_.x) * scale_.x, (p.y - origin_.y) * scale_.y}; }
    Vector2 FromTarget(Vector2 p) const { return {p.x / scale_.x + origin_.x, p.y / scale_.y + origin_.y}; }
    // The target's pixels (x, y, width, height) that a rectangle of the pass's space covers, whole pixels
    // rounded outwards and kept within the target.
    void TargetRect(const Bounds2D& area, float (&rect)[4]) const;
    // Target pixels per unit of the pass's space.
    float pixelsPerUnit() const { return scale_.x; }
    // Local "up" is +y in the world and -y on screen; this turns an up-is-positive offset into the pass's
    // space.
    float Up(float y) const { return screen_ ? -y : y; }

    void SetTag(DrawTag tag) { tag_ = tag; }
    const DrawTag& tag() const { return tag_; }

    // A quad from corners in the pass's space (top-left, top-right, bottom-right, bottom-left).
    void Quad(const Texture* texture, const Vector2 (&corners)[4], const Color (&colors)[4],
              Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    // A sprite placed by a matrix; size in the pass's units (world units, or pixels on screen).
    void SpriteQuad(const Sprite& sprite, const Matrix2D& placement, Vector2 size, Color tint, bool flipX,
                    bool flipY);

private:
    RenderBackend* backend_ = nullptr;
    Vector2 origin_;
    Vector2 scale_{1, 1};
    bool screen_ = false;
    DrawTag tag_;
};

}  // namespace engine
