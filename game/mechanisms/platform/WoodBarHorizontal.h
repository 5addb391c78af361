#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A wooden bar that slides sideways to its "TargetMove" marker and back; the value is its speed,
// every call, from where the bar is.
class WoodBarHorizontal : public MoveByObjectControl {
  public:
    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* woodBarHorizontal = nullptr;
    float posXTargetMove = 0;
    float posXBySell = 0;
    float distance = 0;
    float timeMove = 0;

    void Start() override;
    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;

  private:
    void SetUp();
    // Reads its destination only once it has measured itself.
    void Move(bool toTarget, float value);
    bool setUp_ = false;
};

}  // namespace game
