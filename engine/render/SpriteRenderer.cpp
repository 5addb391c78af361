/*
 * Places a sprite with its object's matrix and hands it to the draw context, either as one
 * stretched quad or as a grid of tiles. size() decides the extent for both bounds() and Draw(), so
 * the box and the picture agree: a size set by hand comes first, then the texture's pixels on
 * screen or the sprite's own size in the world.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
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
    return PlacedRectBounds(size(), sprite_ ? sprite_->pivot() : Vector2{0.5f, 0.5f});
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite_ || !sprite_->texture() || color_.a <= 0) return;
    Matrix2D m = transform().LocalToWorld();
    Vector2 total = size();
    Vector2 tile = space() == RenderSpace::Screen
                       ? Vector2{float(sprite_->texture()->width()), float(sprite_->texture()->height())}
                       : sprite_->size();
    // A tile without width or height cannot be repeated and would divide by zero below, so it
    // falls back to the stretched quad.
    if (drawMode == SpriteDrawMode::Simple || tile.x <= 0 || tile.y <= 0) {
        context.SpriteQuad(*sprite_, m, total, color_, flipX, flipY);
        return;
    }
    // Tiles laid from the bottom-left corner of the pivoted rectangle.
    Vector2 pivot = sprite_->pivot();
    Vector2 origin{-pivot.x * total.x, -pivot.y * total.y};
    Color colors[4] = {color_, color_, color_, color_};
    // The small slack stops rounding from adding an empty tile: 3.00001 tiles give 3 columns,
    // while 2.5 also give 3, the last one half wide. The cap bounds the number of quads.
    int columns = std::min(1000, static_cast<int>(std::ceil(total.x / tile.x - 1e-4f)));
    int rows = std::min(1000, static_cast<int>(std::ceil(total.y / tile.y - 1e-4f)));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            float x0 = origin.x + col * tile.x, y0 = origin.y + row * tile.y;
            float w = std::min(tile.x, origin.x + total.x - x0), h = std::min(tile.y, origin.y + total.y - y0);
            float u = w / tile.x, v = h / tile.y;
            Vector2 corners[4] = {m.Apply({x0, context.Up(y0 + h)}), m.Apply({x0 + w, context.Up(y0 + h)}),
                                  m.Apply({x0 + w, context.Up(y0)}), m.Apply({x0, context.Up(y0)})};
            // Texture v runs top to bottom: a cut tile keeps the bottom part of the picture.
            Vector2 uvMin{flipX ? 1.0f : 0.0f, 1 - v}, uvMax{flipX ? 1 - u : u, 1.0f};
            if (!flipX) uvMin.x = 0;
            context.Quad(sprite_->texture().get(), corners, colors, uvMin, uvMax);
        }
}

}  // namespace engine
