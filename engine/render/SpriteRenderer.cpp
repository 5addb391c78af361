#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"

namespace engine {

Vector2 SpriteRenderer::size() const {
    if (size_) return *size_;
    if (!sprite_) return {};
    if (space() == RenderSpace::Screen)
        return {float(sprite_->texture()->width()), float(sprite_->texture()->height())};
    return sprite_->size();
}

Bounds2D SpriteRenderer::bounds() const {
    Matrix2D m = transform().LocalToWorld();
    Vector2 s = size();
    Vector2 pivot = sprite_ ? sprite_->pivot() : Vector2{0.5f, 0.5f};
    float up = space() == RenderSpace::Screen ? -1.0f : 1.0f;
    Vector2 corners[4] = {{-pivot.x * s.x, -pivot.y * s.y * up},
                          {(1 - pivot.x) * s.x, -pivot.y * s.y * up},
                          {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y * up},
                          {-pivot.x * s.x, (1 - pivot.y) * s.y * up}};
    Vector2 first = m.Apply(corners[0]);
    Bounds2D b{first, first};
    for (auto& c : corners) b.Encapsulate(m.Apply(c));
    return b;
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite_ || !sprite_->texture() || color_.a <= 0) return;
    context.SpriteQuad(*sprite_, transform().LocalToWorld(), size(), color_, flipX, flipY);
}

}  // namespace engine
