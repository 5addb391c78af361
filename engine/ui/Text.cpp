/*
 * Measures labels, through one measurer shared by every Text or else by a rough estimate, and
 * turns a non-empty label into one draw command in screen pixels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Text::Measurer& CurrentMeasurer() {
    static Text::Measurer measurer;
    return measurer;
}

// Rough metrics of a proportional font: glyphs half an em wide, lines 1.2 em apart.
Vector2 EstimateSize(std::string_view text, float fontSize) {
    std::size_t widest = 0, lines = 1, start = 0;
    // Running one past the last character closes the final line too. At size 20, "ab\ncde" has 3
    // characters at its widest and 2 lines, giving 30 by 48; empty text still counts as one line.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, Utf8Length(text.substr(start, i - start)));
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    }
    return {static_cast<float>(widest) * fontSize * 0.5f, static_cast<float>(lines) * fontSize * 1.2f};
}

}  // namespace

std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void Text::SetMeasurer(Measurer measurer) {
    CurrentMeasurer() = std::move(measurer);
}

Vector2 Text::Measure(std::string_view value, float size) {
    auto& m = CurrentMeasurer();
    return m ? m(value, size) : EstimateSize(value, size);
}

Vector2 Text::PreferredSize() const {
    return Measure(text, fontSize);
}

void Text::Paint(UiDrawList& list, const UiPaintContext& where) const {
    if (text.empty()) return;
    UiDrawCommand cmd = MakeCommand(UiDrawKind::Text, where);
    const Matrix2D& m = where.toScreen;
    // Font size and outline width share this factor and so stay in proportion; being a root, it is
    // not negative even where d is.
    float scale = std::sqrt(m.c * m.c + m.d * m.d);
    cmd.text = text;
    cmd.fontSize = fontSize * scale;
    cmd.alignment = alignment;
    cmd.outlineColor = outlineColor;
    cmd.outlineColor.a *= where.alpha;
    cmd.outlineWidth = std::max(0.0f, outlineWidth) * scale;
    list.commands.push_back(std::move(cmd));
}

}  // namespace engine
