#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

// Layout data of a widget. Anchors are fractions of the parent rectangle (0,0 bottom left, 1,1 top
// right); the pivot is a fraction of the widget's own rectangle. The anchored position, the offset
// of the pivot from the anchor reference point, is the object's local position, so transform tweens
// move widgets; the transform's rotation and scale turn and scale the widget about its pivot.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // The widget's rectangle in its own space, whose origin is the pivot.
    UiRect rect() const;
    Vector2 size() const;
    // Keeps the anchors and changes sizeDelta so that the size along `axis` becomes `size`.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Sets anchors, pivot, position and size in one go.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    // The rectangle this one is laid out in: the nearest ancestor rectangle, or none at a root.
    RectTransform* parentRect() const;
    // The root canvas this widget is drawn by, or null.
    Canvas* canvas() const;

    // Own space to canvas space (canvas units, origin bottom left, y up).
    Matrix2D LocalToCanvas() const;
    // One step of the chain, for walks that go down the tree: this rectangle placed inside a parent
    // rectangle whose own space maps to the canvas by parentToCanvas.
    void PlaceIn(const Matrix2D& parentToCanvas, const UiRect& parentRect, Matrix2D& toCanvas,
                 UiRect& ownRect) const;
    // The same for the root of a canvas of the given size.
    void PlaceAsRoot(Vector2 canvasSize, Matrix2D& toCanvas, UiRect& ownRect) const;
    // Own space to virtual screen pixels (origin top left, y down).
    Matrix2D LocalToScreen() const;
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Axis-aligned bounds of the rectangle on the screen.
    UiRect ScreenBounds() const;
    // The four corners on the screen: top left, top right, bottom right, bottom left (unturned).
    void ScreenCorners(Vector2 out[4]) const;

private:
    bool IsCanvasRoot() const;
};

}  // namespace engine
