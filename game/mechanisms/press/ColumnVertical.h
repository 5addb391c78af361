#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/elements/MoveByObjectControl.h"

namespace engine {
class BoxCollider2D;
class ComponentRegistry;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

// The shaft under a rising column: a strip as tall as the column has risen.
class DownMoving : public engine::Component {
  public:
    static constexpr float SHAFT_WIDTH = 0.52f;  // SIZE_WIDTH is taken by a C library macro

    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;

    void SetDownMoving(float hieght);
    void Awake() override;
};

// A column rising out of the ground to its "TargetMove" marker when a button is pressed, at the
// button's speed, and sinking back at its own `speedToSelf` when released. Its head is the child
// "Moving".
class ColumnVertical : public MoveByObjectControl {
  public:
    // A speed of 0 or less would never arrive.
    static constexpr float MIN_SPEED = 0.1f;

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* moving = nullptr;
    float yPosTarget = 0;
    float speedToSelf = 0;  // no default: the element must say
    DownMoving* downMoving = nullptr;

    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;
    void Start() override;

  private:
    // A button may call before this object's first frame.
    void SetUp();
    void Move(float y, float seconds);

    engine::TweenHandle move_;
    bool setUp_ = false;
};

}  // namespace game
