#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// A view that scrolls its content by dragging. Once released the content coasts and slows down
// (inertia); at the ends it either springs back (Elastic), stops dead (Clamped) or goes on
// (Unrestricted). It runs on real time, so it still scrolls while the game is paused.
//
// The normalized position is 0 with the content's left edge at the view's left edge and 1 with its
// right edge at the view's right edge.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed kept after one second

    // Told the normalized position whenever the content moved or its size changed.
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // One step of coasting and springing; LateUpdate calls it with the real frame time.
    void Step(float dt);

private:
    RectTransform* View() const;
    // Content and view rectangles in the view's own space.
    bool Bounds(UiRect& view, UiRect& contentBounds) const;
    // How far the content must move (in view space) to be back inside the limits after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedAxis(int axis, float value);
    float NormalizedAxis(int axis) const;
    void NotifyIfChanged();

    Vector2 velocity_{};
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    Vector2 prevPosition_{};
    Vector2 lastStepPosition_{};
    UiRect prevContentBounds_{};
    UiRect prevViewBounds_{};
    bool hasPrev_ = false;
};

}  // namespace engine
