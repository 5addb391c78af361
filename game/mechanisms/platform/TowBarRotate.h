#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// Two bars that stand up (rest) or fold down flat into a bridge (target). The turn takes
// 4 / value seconds, fixed by the first call.
class TowBarRotate : public MoveByObjectControl {
  public:
    static constexpr float TURN = 4;

    static void Register(engine::ComponentRegistry& registry);

    engine::Transform* woodBarLeft = nullptr;
    engine::Transform* woodBarRight = nullptr;
    float timeMove = -1;  // unset until the first call

    void Start() override;
    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;

  private:
    void Turn(float left, float right, float value);
    bool checked_ = false;
};

}  // namespace game
