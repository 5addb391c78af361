#pragma once

#include "game/elements/MoveByObjectControl.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class Elevator;

// An elevator a control sends up to its "TargetMove" marker and back: the value is its speed, and
// each call goes from wherever the cage is, so one sent back half-way takes half the time.
class ElevatorController : public MoveByObjectControl {
  public:
    static constexpr const char* ELEVATOR_NAME = "Elevator";

    static void Register(engine::ComponentRegistry& registry);

    float posYTargetMove = 0;
    engine::Transform* tfElevator = nullptr;
    float timeMove = 0;
    float distance = 0;
    float currentPosY = 0;
    Elevator* elevator = nullptr;

    void Start() override;
    void MoveByToTarget(float value) override;
    void MoveByToSelf(float value) override;

  private:
    // Controls may call before the first frame: the elevator measures itself first.
    void SetUp();
    // Reads its destination only once it has measured itself.
    void Move(bool toTarget, float speed);
    bool setUp_ = false;
};

}  // namespace game
