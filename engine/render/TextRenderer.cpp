/*
 * Rasterises text into a sprite and draws that sprite like a picture. The setters just store
 * values; Rebuild(), called from Draw() and textSize(), compares them with the built copies and
 * makes a new picture when one differs. bounds() is const and does not rasterise, so it measures
 * the picture at hand or estimates one.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void TextRenderer::SetText(std::string text) {
    text_ = std::move(text);
}
void TextRenderer::SetFontSize(float size) {
    fontSize_ = size;
}
void TextRenderer::SetOutline(float fraction, Color color) {
    outline_ = fraction;
    outlineColor_ = color;
}

Vector2 TextRenderer::Pivot() const {
    float x = alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Right ? 1.0f : 0.5f;
    return {x, 0.5f};
}

bool TextRenderer::Rebuild() {
    // Alpha is fixed at 1 in both the picture and the comparison, so fading a text does not
    // rasterise it again.
    Color rgb{color_.r, color_.g, color_.b, 1};
    if (sprite_ && builtText_ == text_ && builtSize_ == fontSize_ && builtOutline_ == outline_ &&
        builtColor_ == rgb && builtOutlineColor_ == outlineColor_)
        return true;
    RenderSystem* s = system();
    if (!s || failed_) return sprite_ != nullptr;
    bool screen = space() == RenderSpace::Screen;
    float ppu = screen ? 1.0f : PIXELS_PER_UNIT;
    // A world font size of 0.5 becomes 50 pixels at 100 per unit, and an outline of 0.1 then
    // becomes 5. Even the thinnest outline gets one pixel.
    int px = std::max(4, static_cast<int>(std::lround(fontSize_ * ppu)));
    int outlinePx = outline_ > 0 ? std::max(1, static_cast<int>(std::lround(outline_ * px))) : 0;
    PixelImage image;
    std::string error;
    if (!s->fonts().RenderText(text_, px, rgb, outlinePx, outlineColor_, image, error)) {
        Log::Error("text '" + text_ + "' on " + gameObject().name() + ": " + error);
        failed_ = true;  // one clear message, not one per frame
        return false;
    }
    sprite_ = Sprite::Create(std::move(image), "text:" + text_, ppu, Pivot());
    builtText_ = text_;
    builtSize_ = fontSize_;
    builtOutline_ = outline_;
    builtColor_ = rgb;
    builtOutlineColor_ = outlineColor_;
    return true;
}

Vector2 TextRenderer::textSize() {
    Rebuild();
    if (!sprite_) return {};
    return space() == RenderSpace::Screen
               ? Vector2{float(sprite_->texture()->width()), float(sprite_->texture()->height())}
               : sprite_->size();
}

Bounds2D TextRenderer::bounds() const {
    Vector2 pos = transform().position().XY();
    // Before the first picture exists, estimate: about half an em per character.
    Vector2 size = sprite_ ? (space() == RenderSpace::Screen ? Vector2{float(sprite_->texture()->width()),
                                                                       float(sprite_->texture()->height())}
                                                             : sprite_->size())
                           : Vector2{fontSize_ * 0.6f * text_.size(), fontSize_ * 1.2f};
    Vector2 scale = transform().lossyScale();
    // A mirrored object has a negative scale; the absolute value keeps min below max.
    size = {size.x * std::abs(scale.x), size.y * std::abs(scale.y)};
    Vector2 pivot = Pivot();
    // The box hangs on the position by the alignment: right-aligned text has pivot 1 and lies
    // wholly to the left of it.
    Vector2 min{pos.x - pivot.x * size.x, pos.y - size.y * 0.5f};
    return {min, min + size};
}

void TextRenderer::Draw(DrawContext& context) {
    if (color_.a <= 0 || !Rebuild() || !sprite_) return;
    Vector2 size = space() == RenderSpace::Screen
                       ? Vector2{float(sprite_->texture()->width()), float(sprite_->texture()->height())}
                       : sprite_->size();
    // The colour is already in the pixels, so the tint is white and carries just the alpha.
    context.SpriteQuad(*sprite_, transform().LocalToWorld(), size, {1, 1, 1, color_.a}, false, false);
}

}  // namespace engine
