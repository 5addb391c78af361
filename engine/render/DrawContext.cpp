/*
 * Maps points from a pass's own space onto target pixels and hands textured quads to the back end.
 * World and Screen fix the origin and scale once; SpriteQuad then builds corners in the pass's
 * space and Quad converts them with ToTarget, so both kinds of pass share one path. The context
 * only points to the back end, which must outlive it.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

DrawContext DrawContext::World(RenderBackend& backend, Bounds2D view) {
    DrawContext c;
    c.backend_ = &backend;
    Vector2 size = view.size();
    // The view's top-left becomes pixel (0, 0) and the negative y scale turns y-up into y-down: a
    // view 9 units high on a 900-pixel target gives -100, so its bottom edge lands on 900.
    c.origin_ = {view.min.x, view.max.y};
    c.scale_ = {backend.width() / size.x, -backend.height() / size.y};
    return c;
}

DrawContext DrawContext::Screen(RenderBackend& backend, Vector2 virtualSize) {
    DrawContext c;
    c.backend_ = &backend;
    c.screen_ = true;
    c.scale_ = {backend.width() / virtualSize.x, backend.height() / virtualSize.y};
    return c;
}

void DrawContext::TargetRect(const Bounds2D& area, float (&rect)[4]) const {
    const Vector2 a = ToTarget(area.min), b = ToTarget(area.max);
    const float w = static_cast<float>(backend_->width()), h = static_cast<float>(backend_->height());
    // The world's y flip swaps the corners, hence min and max. An x span of 10.2 to 20.7 gives x
    // 10 and width 11.
    const float x0 = std::clamp(std::floor(std::min(a.x, b.x)), 0.0f, w);
    const float y0 = std::clamp(std::floor(std::min(a.y, b.y)), 0.0f, h);
    const float x1 = std::clamp(std::ceil(std::max(a.x, b.x)), 0.0f, w);
    const float y1 = std::clamp(std::ceil(std::max(a.y, b.y)), 0.0f, h);
    rect[0] = x0;
    rect[1] = y0;
    rect[2] = x1 - x0;
    rect[3] = y1 - y0;
}

void DrawContext::Quad(const Texture* texture, const Vector2 (&corners)[4], const Color (&colors)[4],
                       Vector2 uvMin, Vector2 uvMax) {
    Vertex2D v[4] = {
        {ToTarget(corners[0]), {uvMin.x, uvMin.y}, colors[0]},
        {ToTarget(corners[1]), {uvMax.x, uvMin.y}, colors[1]},
        {ToTarget(corners[2]), {uvMax.x, uvMax.y}, colors[2]},
        {ToTarget(corners[3]), {uvMin.x, uvMax.y}, colors[3]},
    };
    backend_->DrawQuad(texture, v, tag_);
}

void DrawContext::SpriteQuad(const Sprite& sprite, const Matrix2D& placement, Vector2 size, Color tint,
                             bool flipX, bool flipY) {
    Vector2 pivot = sprite.pivot();
    float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    float bottom = Up(-pivot.y * size.y), top = Up((1 - pivot.y) * size.y);
    Vector2 corners[4] = {placement.Apply({left, top}), placement.Apply({right, top}),
                          placement.Apply({right, bottom}), placement.Apply({left, bottom})};
    // Flipping swaps texture coordinates, not corners, so the rectangle stays put around its
    // pivot.
    Vector2 uvMin{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f};
    Vector2 uvMax{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
    Color colors[4] = {tint, tint, tint, tint};
    Quad(sprite.texture().get(), corners, colors, uvMin, uvMax);
}

}  // namespace engine
