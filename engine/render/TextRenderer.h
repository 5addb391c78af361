#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// One line of text drawn with the system font. In world space fontSize is the line height in
// world units; in screen space it is in virtual pixels. The picture is made again only when the
// text, size, colour or outline change; alpha alone only changes the tint.
class TextRenderer : public Renderer {
public:
    static constexpr float PIXELS_PER_UNIT = 100.0f;  // rasterising scale for world text

    TextRenderer() = default;
    explicit TextRenderer(std::string text, float fontSize = 0.5f)
        : text_(std::move(text)), fontSize_(fontSize) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    // Outline width as a fraction of the font size (0 for none).
    void SetOutline(float fraction, Color color);
    TextAlignment alignment = TextAlignment::Center;

    // Size of the laid-out text in its space, after it has been made once.
    Vector2 textSize();

    Bounds2D bounds() const override;
    void Draw(DrawContext& context) override;

private:
    bool Rebuild();
    Vector2 Pivot() const;

    std::string text_;
    float fontSize_ = 0.5f;
    float outline_ = 0;
    Color outlineColor_{0, 0, 0, 1};
    std::shared_ptr<Sprite> sprite_;
    std::string builtText_;
    float builtSize_ = -1, builtOutline_ = -1;
    Color builtColor_{-1, -1, -1, -1}, builtOutlineColor_{-1, -1, -1, -1};
    bool failed_ = false;
};

}  // namespace engine
