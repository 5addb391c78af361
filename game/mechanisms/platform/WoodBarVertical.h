#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A wooden bar that rises or sinks to its "TargetMove" marker and back. The value is a speed, read
// on the first call only: the travel time it gives is kept, so a bar sent back half-way takes the
// full time for the half.
class WoodBarVertical : public MoveByObjectControl {
  public:
    static void Register(engine::ComponentRegistry& registry);

    float posYTargetMove = 0;
    float posYBySell = 0;
    engine::Transform* woodBarVertical = nullptr;
    float distance = 0;
    float timeMove = -1;  // unset until the first call

    void Start() override;
    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;

  private:
    // The first call may come before the bar's first frame: it measures itself first, so the time
    // is never fixed from an unmeasured distance.
    void SetUp();
    // Reads its destination only once it has measured itself.
    void Move(bool toTarget, float value);
    bool setUp_ = false;
};

}  // namespace game
