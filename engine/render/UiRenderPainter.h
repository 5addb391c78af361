#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Texture;

// Paints the widget layer's draw list with the render back end, on top of the world. The list is
// handed over during the frame and drawn when the render system reaches its overlays.
class UiRenderPainter : public IUiPainter, public ScreenOverlay {
public:
    // Sprites are looked up by name in `sprites`; both must outlive the painter.
    UiRenderPainter(RenderSystem& render, const SpriteLibrary& sprites);
    ~UiRenderPainter() override;
    UiRenderPainter(const UiRenderPainter&) = delete;
    UiRenderPainter& operator=(const UiRenderPainter&) = delete;

    void Paint(const UiDrawList& list) override { list_ = list; }
    void DrawOverlay(DrawContext& screen) override;

    // Text sizes measured with the real font, for layout (virtual pixels).
    Vector2 MeasureText(std::string_view text, float fontSize);

private:
    void DrawImage(DrawContext& screen, const UiDrawCommand& c);
    void DrawText(DrawContext& screen, const UiDrawCommand& c);
    void DrawRadial(DrawContext& screen, const UiDrawCommand& c, const Texture* texture);
    const Texture* GreyOf(const Sprite& sprite);

    RenderSystem& render_;
    const SpriteLibrary& sprites_;
    UiDrawList list_;
    // Rendered lines of text by text, pixel size, outline width and the two colours.
    std::map<std::tuple<std::string, int, int, std::uint64_t>, std::shared_ptr<Texture>> texts_;
    std::map<const Texture*, std::shared_ptr<Texture>> greys_;
};

}  // namespace engine
