#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// A label. Text is UTF-8; lines break at '\n'. The outline is drawn around the glyphs when its
// width is above 0.
class Text : public Graphic, public ILayoutElement {
public:
    // Measures a text at a font size in canvas units; the renderer installs one that knows the font.
    using Measurer = std::function<Vector2(std::string_view text, float fontSize)>;

    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;

    Text() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }
    Vector2 PreferredSize() const override;
    void Paint(UiDrawList& list, const UiPaintContext& where) const override;

    // An empty measurer restores the built-in estimate (average glyph widths).
    static void SetMeasurer(Measurer measurer);
    static Vector2 Measure(std::string_view text, float fontSize);
};

// Number of code points in a UTF-8 string (continuation bytes are not counted).
std::size_t Utf8Length(std::string_view text);

}  // namespace engine
