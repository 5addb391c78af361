#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// Two spear bars a lever slides out of the walls (to their markers "TargetMoveLeft" and
// "TargetMoveRight") and back. Each bar keeps its own travel time, fixed by the first call.
class WoodenSpearsHorizontal : public MoveByObjectControl {
  public:
    // A speed of 0 or less would never arrive.
    static constexpr float MIN_SPEED = 0.1f;

    struct Side {
        engine::Transform* bar = nullptr;
        engine::Transform* target = nullptr;
        float restX = 0;
        float targetX = 0;
        float timeMove = -1;  // unset until the first call
        float distance = 0;
    };

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* woodenSpearsLeft = nullptr;
    engine::Transform* targetMoveLeft = nullptr;
    engine::Transform* woodenSpearsRight = nullptr;
    engine::Transform* targetMoveRight = nullptr;
    Side left, right;

    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;
    void Awake() override;

  private:
    void Move(Side& side, bool toTarget, float speed);
    bool setUp_ = false;
};

}  // namespace game
