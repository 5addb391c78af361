/*
 * Draws a figure's current pose like a sprite, by asking the art for the pose's picture and
 * placing it with the object's transform; without art or pose data it draws nothing.
 */
#include "engine/render/FigureRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"

namespace engine {

SkeletonFigure* FigureRenderer::figure() const {
    if (figure_) return figure_;
    return gameObject().GetComponent<SkeletonFigure>();
}

Vector2 FigureRenderer::size() const {
    if (size_) return *size_;
    if (!art_) return {};
    Vector2 s = art_->settings().size;
    // On screen one picture pixel covers one virtual pixel: 2 units at 100 per unit become 200.
    if (space() == RenderSpace::Screen) s = s * art_->settings().pixelsPerUnit;
    return s;
}

FigurePose FigureRenderer::pose() const {
    auto* f = figure();
    return f ? f->Pose() : FigurePose{};
}

Bounds2D FigureRenderer::bounds() const {
    return PlacedRectBounds(size(), art_ ? art_->settings().pivot : Vector2{0.5f, 0.5f});
}

void FigureRenderer::Draw(DrawContext& context) {
    // A fully transparent figure returns here, before its pose costs any painting.
    if (!art_ || color_.a <= 0) return;
    auto sprite = art_->SpriteFor(pose());
    if (!sprite || !sprite->texture()) return;
    context.SpriteQuad(*sprite, transform().LocalToWorld(), size(), color_, flipX, flipY);
}

}  // namespace engine
