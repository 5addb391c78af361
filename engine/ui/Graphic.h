#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// Where a graphic is this pass: computed once per walk down the tree.
struct UiPaintContext {
    float alpha = 1;    // product of the group fades above it
    Matrix2D toScreen;  // own space to virtual screen pixels
    UiRect rect;        // own rectangle in own space
};

// Something drawn in a widget's rectangle that can also catch the pointer.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Whether the pointer stops here; invisible graphics (alpha 0) still catch it when set.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // A second colour multiplied with `color`, owned by the widget's feedback (a button's tint), so
    // game code may set `color` freely.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    // True when the point (virtual screen pixels) is inside the rectangle.
    virtual bool Raycast(Vector2 screen, const UiPaintContext& where) const;
    bool Raycast(Vector2 screen) const;
    // Appends this graphic's commands.
    virtual void Paint(UiDrawList& list, const UiPaintContext& where) const = 0;
    // Where the graphic is now, worked out from its rectangle alone (slower than a tree walk).
    UiPaintContext CurrentContext() const;

protected:
    // A command with the rectangle, colour and name filled in.
    UiDrawCommand MakeCommand(UiDrawKind kind, const UiPaintContext& where) const;

private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace engine
