#pragma once

#include <memory>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Simple stretches the sprite over the size; Tiled repeats it at its own size (chains, ropes),
// cutting the last row and column short.
enum class SpriteDrawMode { Simple, Tiled };

// Draws a sprite at its object's transform, tinted by its colour.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {}

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Stretched size in world units (pixels on screen); by default the sprite's own size.
    Vector2 size() const;
    void SetSize(Vector2 size) { size_ = size; }
    void ResetSize() { size_.reset(); }

    Bounds2D bounds() const override;
    void Draw(DrawContext& context) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::optional<Vector2> size_;
};

}  // namespace engine
