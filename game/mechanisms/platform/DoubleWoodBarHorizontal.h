#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// A pair of wooden bars moved together, each between its rest height and its own target (local
// y). The value is a speed, read on the first call: each bar keeps the time it gives.
class DoubleWoodBarHorizontal : public MoveByObjectControl {
  public:
    struct Bar {
        float rest = 0, target = 0, timeMove = -1, distance = 0;
    };

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* topWoodBarVertical = nullptr;
    engine::Transform* botWoodBarVertical = nullptr;
    engine::Transform* topTargetVertical = nullptr;
    engine::Transform* botTargetVertical = nullptr;
    Bar top, bot;

    void Start() override;
    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;

  private:
    void SetUp();
    void Move(bool toTarget, float value);
    bool setUp_ = false;
    bool usable_ = false;
};

}  // namespace game
