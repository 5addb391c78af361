#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class BarSaw;

// A saw bar a lever moves up and down: the child "BarSaw" travels in world y between where it
// starts and the "TargetMove" marker, its disc spinning one way out and the other way back and still
// at either end. The speed comes from the lever; the travel time is fixed by the first call.
class BarSawVertical : public MoveByObjectControl {
  public:
    static constexpr const char* BAR_NAME = "BarSaw";
    static constexpr const char* TARGET_TAG = "TargetMove";
    // A speed of 0 or less would never arrive.
    static constexpr float MIN_SPEED = 0.1f;

    static void Register(engine::ComponentRegistry& registry);

    float posYTargetMove = 0;
    engine::Transform* tfBarsaw = nullptr;
    float timeMove = -1;  // unset until the first call
    float distance = 0;
    float currentPosY = 0;
    BarSaw* barSaw = nullptr;
    int velocityToTarget = 1;

    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;
    void Awake() override;

  private:
    void Move(float y, int spin, float value);
    bool setUp_ = false;
};

}  // namespace game
