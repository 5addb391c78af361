/*
 * Resolves a widget's size and place from its anchors, pivot and size delta, and maps between its
 * own space and the screen. Nothing is cached: sizes and matrices are found by recursing up
 * through the parent rectangles, so a change above shows on the next call, at a cost that grows
 * with depth. PlaceIn does no climbing, as it is handed the parent's matrix and rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

float Axis(Vector2 v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

}  // namespace

Vector2 RectTransform::anchoredPosition() const {
    return transform().localPosition().XY();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // The anchored position is the transform's own x and y, so z has to be carried over.
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, p.z});
}

bool RectTransform::IsCanvasRoot() const {
    auto* c = gameObject().GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

RectTransform* RectTransform::parentRect() const {
    // A root canvas takes its size from the screen, so a rectangle above it has no say.
    if (IsCanvasRoot()) return nullptr;
    // Objects without a rectangle are passed over, so in LocalToCanvas their position, rotation
    // and scale do not affect widgets below them.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* r = o->GetComponent<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The climb goes on to the top and keeps the last match, so the outermost canvas wins over
    // nested ones.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 RectTransform::size() const {
    if (IsCanvasRoot()) return gameObject().GetComponent<Canvas>()->size();
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : Vector2{};
    // Anchors 0 and 1 in a 1000 wide parent with sizeDelta -40 give 960; with equal anchors the
    // size is sizeDelta alone.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

UiRect RectTransform::rect() const {
    Vector2 s = size();
    // The pivot is the origin of own space: width 200 with pivot 0.25 runs from -50 to 150.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float newSize) {
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : Vector2{};
    float span = Axis(anchorMax, axis) - Axis(anchorMin, axis);
    // Solves size() for sizeDelta: to be 300 wide in a 1000 wide parent with anchors spanning half
    // of it takes 300 - 500 = -200.
    float delta = newSize - Axis(parentSize, axis) * span;
    if (axis == RectAxis::Horizontal)
        sizeDelta.x = delta;
    else
        sizeDelta.y = delta;
}

void RectTransform::Set(Vector2 aMin, Vector2 aMax, Vector2 p, Vector2 position, Vector2 delta) {
    anchorMin = aMin;
    anchorMax = aMax;
    pivot = p;
    sizeDelta = delta;
    SetAnchoredPosition(position);
}

void RectTransform::PlaceAsRoot(Vector2 canvasSize, Matrix2D& toCanvas, UiRect& ownRect) const {
    ownRect = {-pivot.x * canvasSize.x, -pivot.y * canvasSize.y, canvasSize.x, canvasSize.y};
    // Shifting by the pivot puts the lower left corner on canvas (0, 0). The root's own anchors
    // and transform play no part.
    toCanvas = Matrix2D::Trs({pivot.x * canvasSize.x, pivot.y * canvasSize.y}, 0, {1, 1});
}

void RectTransform::PlaceIn(const Matrix2D& parentToCanvas, const UiRect& pr, Matrix2D& toCanvas,
                            UiRect& ownRect) const {
    Vector2 s{pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
              pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    ownRect = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    // The reference lies between the anchors by the pivot's share: in a 400 wide parent starting
    // at -200, anchors 0 and 1 with pivot 0.5 give 0.
    Vector2 reference{pr.x + pr.width * Lerp(anchorMin.x, anchorMax.x, pivot.x),
                      pr.y + pr.height * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    const Transform& t = transform();
    // Because own space starts at the pivot, rotation and scale act about the pivot.
    toCanvas =
        parentToCanvas * Matrix2D::Trs(reference + anchoredPosition(), t.localRotation(), t.localScale());
}

Matrix2D RectTransform::LocalToCanvas() const {
    Matrix2D m;
    UiRect r;
    if (IsCanvasRoot()) {
        PlaceAsRoot(size(), m, r);
        return m;
    }
    RectTransform* parent = parentRect();
    if (!parent) {
        // With no rectangle above, an empty parent is used, so the anchors have no effect and
        // sizeDelta is the size.
        PlaceIn({}, {}, m, r);
        return m;
    }
    PlaceIn(parent->LocalToCanvas(), parent->rect(), m, r);
    return m;
}

Matrix2D RectTransform::LocalToScreen() const {
    Canvas* c = canvas();
    Matrix2D toScreen = c ? c->CanvasToScreen() : Matrix2D{};
    // The right-hand matrix applies first: own space to canvas units, then canvas units to pixels.
    return toScreen * LocalToCanvas();
}

// On false, local is left as it was.
bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    Matrix2D m = LocalToScreen();
    // A widget scaled to nothing (a popup before it grows) has no inside.
    if (std::fabs(m.Determinant()) < 1e-9f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::ScreenCorners(Vector2 out[4]) const {
    Matrix2D m = LocalToScreen();
    UiRect r = rect();
    out[0] = m.Apply({r.xMin(), r.yMax()});
    out[1] = m.Apply({r.xMax(), r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMin()});
    out[3] = m.Apply({r.xMin(), r.yMin()});
}

UiRect RectTransform::ScreenBounds() const {
    Vector2 c[4];
    ScreenCorners(c);
    // Rotation and the y flip can put any corner at an extreme, so all four are compared.
    Vector2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
        hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
    }
    return UiRect::MinMax(lo, hi);
}

}  // namespace engine
