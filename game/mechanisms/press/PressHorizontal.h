#pragma once

#include "engine/core/Component.h"
#include "game/elements/MoveByObjectControl.h"

namespace engine {
class BoxCollider2D;
class ComponentRegistry;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// One jaw of a pair: moves its local x to a place in a given time, its shaft (the bar back to the
// wall) growing with its distance from rest. A move under way is not stopped by a new one.
class PressMove : public engine::Component {
  public:
    static constexpr float SIZE_BAR_PER_UNIT = 0.52f;

    engine::Transform* _trasform = nullptr;
    float xTargetLocalPosition = 0;
    engine::SpriteRenderer* barSpriteRender = nullptr;
    engine::BoxCollider2D* barCollider = nullptr;

    float xCurrentLocalPosition() const { return xCurrentLocalPosition_; }
    void MoveToTarget(float time);
    void MoveToSelf(float time);
    void Move(float xTarget, float time);
    // Sizes the shaft for where the jaw is now.
    void FitBar();

    void Awake() override;
    // Again at the first frame: the shaft's picture takes its template size when it wakes.
    void Start() override;

  private:
    float xCurrentLocalPosition_ = 0;
};

// Jaws closing from both sides to their midpoint when a button is pressed, opening when it is
// released. `value` is a speed, every call. The jaws may be placed either way round.
class PressHorizontal : public MoveByObjectControl {
  public:
    // A speed of 0 or less would never arrive.
    static constexpr float MIN_SPEED = 0.1f;

    static void Register(engine::ComponentRegistry& registry);

    PressMove* leftMove = nullptr;
    PressMove* rightMove = nullptr;
    float midPosX = 0;
    float distance = 0;

    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;
    void Start() override;

  private:
    // A button may call before this object's first frame.
    void SetUp();
    bool setUp_ = false;
};

}  // namespace game
