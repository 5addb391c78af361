#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

enum class UiDrawKind {
    Rect,      // a plain coloured rectangle (an image without a sprite)
    Image,     // a sprite
    Text,      // a line or block of text
    PushClip,  // clip what follows to `bounds` (already intersected with any outer clip)
    PopClip,   // back to the previous clip
};

enum class ImageFillMethod { Horizontal, Vertical, Radial360 };

// Nine anchor points of text inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// One thing to paint, in virtual screen pixels (origin top left, y down). Commands come in painting
// order, back to front.
struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Rect;
    std::string objectName;  // for logs and tests
    // Top left, top right, bottom right, bottom left of the (possibly turned or scaled) rectangle.
    Vector2 corners[4];
    UiRect bounds;       // axis-aligned bounds of the corners; the clip rectangle for PushClip
    float rotation = 0;  // degrees, counter-clockwise as seen on the screen
    Color color;         // alpha already includes the group fades

    // Image: the part of the sprite shown, in sprite fractions (0,0 top left); linear fills already
    // shrink the corners and this range, a radial fill is left to the painter.
    std::string sprite;
    bool grey = false;
    bool filled = false;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    Vector2 uvMin{0, 0};
    Vector2 uvMax{1, 1};

    // Text: size in screen pixels.
    std::string text;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // screen pixels; 0 means no outline
};

struct UiDrawList {
    std::vector<UiDrawCommand> commands;
    void Clear() { commands.clear(); }
};

// Implemented by a renderer back end; the widget layer only produces the list.
class IUiPainter {
public:
    virtual ~IUiPainter() = default;
    virtual void Paint(const UiDrawList& list) = 0;
};

}  // namespace engine
