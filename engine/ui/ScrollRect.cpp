/*
 * Moves a content rectangle inside a view, driven by pointer drags, normalized positions and a
 * per-frame step. Bounds expresses both rectangles in view space, and CalculateOffset derives from
 * them the correction needed at the ends, which drags and steps apply according to the movement
 * type. During a drag OnDrag places the content and Step only estimates velocity_; after release
 * Step spends that velocity on coasting or springing back. NotifyIfChanged compares the outcome
 * with the last recorded state and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Axis 0 is x, otherwise y. This overload returns a reference for assignment; the const one
// returns a copy and also takes temporaries such as view.size().
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Dragging past an end moves the content less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = std::fabs(overStretching);
    // Keeps the sign of the overshoot and levels off towards viewSize: in a view of 400, an
    // overshoot of 100 gives about 48.
    return (1 - 1 / (s * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target; the same shape a person expects from a springy view.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step has passed the target; it then lands exactly on it with zero velocity, so
    // the spring does not swing through.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(UiRect& view, UiRect& contentBounds) const {
    RectTransform* v = View();
    if (!content || !v) return false;
    view = v->rect();
    // The two are brought together through canvas space, as they need not share a parent. Four
    // corners are mapped because the content may be turned relative to the view.
    Matrix2D toView = v->LocalToCanvas().Inverse() * content->LocalToCanvas();
    UiRect r = content->rect();
    Vector2 pts[4] = {toView.Apply(r.min()), toView.Apply(r.max()), toView.Apply({r.xMin(), r.yMax()}),
                      toView.Apply({r.xMax(), r.yMin()})};
    Vector2 lo = pts[0], hi = pts[0];
    for (auto& p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view behaves as if as large as the view, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        // A view 300 high with content 100 high leaves 200 over: pivot 1 puts it all below, so the
        // content rests at the top, and pivot 0.5 centres it.
        float excess = At(view.size(), axis) - (At(hi, axis) - At(lo, axis));
        if (excess > 0) {
            float p = At(content->pivot, axis);
            At(lo, axis) -= excess * p;
            At(hi, axis) += excess * (1 - p);
        }
    }
    contentBounds = UiRect::MinMax(lo, hi);
    return true;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    UiRect view, bounds;
    if (!Bounds(view, bounds)) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        // Shifting the bounds by delta tests a move before it is made. Bounds has widened small
        // content to the view's size, so gaps cannot open at both ends at once.
        float lo = At(bounds.min(), axis) + At(delta, axis);
        float hi = At(bounds.max(), axis) + At(delta, axis);
        if (lo > At(view.min(), axis))
            At(offset, axis) = At(view.min(), axis) - lo;
        else if (hi < At(view.max(), axis))
            At(offset, axis) = At(view.max(), axis) - hi;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    if (!content) return;
    Vector2 current = content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

float ScrollRect::NormalizedAxis(int axis) const {
    UiRect view, bounds;
    if (!Bounds(view, bounds)) return 0;
    float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    if (hidden <= 0) return At(view.min(), axis) > At(bounds.min(), axis) ? 1.0f : 0.0f;
    return (At(view.min(), axis) - At(bounds.min(), axis)) / hidden;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    if (!content || std::isnan(value)) return;
    // A clamped view never rests past its ends, whatever it is told.
    if (movementType == MovementType::Clamped) value = Clamp01(value);
    UiRect view, bounds;
    if (!Bounds(view, bounds)) return;
    float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    float wantedMin = At(view.min(), axis) - value * hidden;
    // With the view's minimum at 0, 700 hidden and value 0.5, the content's minimum belongs at
    // -350; if it is at -200 now, it moves by -150.
    float move = wantedMin - At(bounds.min(), axis);
    NotifyIfChanged();  // so the first move is reported against where the content was
    Vector2 position = content->anchoredPosition();
    if (std::fabs(move) < 1e-4f) return;
    At(position, axis) += move;
    content->SetAnchoredPosition(position);
    velocity_ = {};
    NotifyIfChanged();
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedAxis(0), NormalizedAxis(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedAxis(0, value);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedAxis(1, value);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    // A touch stops the coasting; it leaves a drag by another finger alone.
    if (!dragging_) velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    // One finger scrolls; a second one landing on the view does not tug the content around.
    if (dragging_) return;
    RectTransform* v = View();
    if (!v || !content || !v->ScreenToLocal(data.position, pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition();
    lastStepPosition_ = contentStartPosition_;
    velocity_ = {};
    dragging_ = true;
    dragPointer_ = data.pointerId;
    NotifyIfChanged();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !content || data.pointerId != dragPointer_) return;
    RectTransform* v = View();
    Vector2 local;
    if (!v || !v->ScreenToLocal(data.position, local)) return;
    // Measured from where the drag began, not from the previous event, so the resistance added
    // below does not pile up from one event to the next.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content exactly at the end it overshot. Clamped stops there; Elastic then gives
    // back part, so an offset of -100 in a 400 view leaves it about 48 past the end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        UiRect view, bounds;
        Bounds(view, bounds);
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(view.size(), axis));
    }
    SetContentPosition(position);
    NotifyIfChanged();
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    // velocity_ is left as it is, for Step to coast on.
    if (data.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnEnable() {
    // Makes the next NotifyIfChanged record a fresh baseline without raising the event.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    Step(runtime().time().unscaledDeltaTime);
}

void ScrollRect::Step(float dt) {
    // Written as a negation so that a NaN dt is refused too; dt is a divisor below.
    if (!content || !(dt > 0)) return;
    // Comes before the first CalculateOffset, so that the limits are judged on the rebuilt
    // content.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !horizontal : !vertical) {
                At(velocity_, axis) = 0;
                continue;
            }
            float& v = At(velocity_, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float p = At(position, axis);
                At(position, axis) = SmoothDamp(p, p + At(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
                // 1000 drops to about 367 after half a second, however many steps that takes.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 clampOffset = CalculateOffset(position - content->anchoredPosition());
            position += clampOffset;
            for (int axis = 0; axis < 2; ++axis)
                if (At(clampOffset, axis) != 0) At(velocity_, axis) = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        Vector2 moved = (content->anchoredPosition() - lastStepPosition_) / dt;
        // Smooths the measured speed: at dt 0.02 a fifth of the new value is mixed in. A finger
        // held still lets the velocity fade, so a late release does not fling the content.
        velocity_ = Lerp(velocity_, moved, std::min(1.0f, dt * 10));
    }
    lastStepPosition_ = content->anchoredPosition();
    NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
    UiRect view, bounds;
    if (!Bounds(view, bounds)) return;
    Vector2 position = content->anchoredPosition();
    bool changed = !hasPrev_ || position != prevPosition_ || !(bounds.size() == prevContentBounds_.size()) ||
                   !(view == prevViewBounds_);
    bool first = !hasPrev_;
    // Stored before the event is raised, so a listener that scrolls again is compared with the new
    // state and not the old.
    prevPosition_ = position;
    prevContentBounds_ = bounds;
    prevViewBounds_ = view;
    hasPrev_ = true;
    if (changed && !first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
