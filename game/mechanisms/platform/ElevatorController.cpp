/*
 * Drives a cage between its starting height and its marker's height, both in world y. Setting up
 * happens once, at Start or at the first control call, and also gives the chain its length. Both
 * directions then share one routine, which replaces the running tween with a linear one.
 */
#include "game/mechanisms/platform/ElevatorController.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverParts.h"
#include "game/mechanisms/platform/Elevator.h"

namespace game {

void ElevatorController::Register(engine::ComponentRegistry& registry) {
    registry.Register<ElevatorController>("ElevatorController");
}

void ElevatorController::Start() {
    SetUp();
}

void ElevatorController::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    if (engine::GameObject* cage = gameObject().FindChild(ELEVATOR_NAME)) {
        tfElevator = &cage->transform();
        elevator = cage->GetComponent<Elevator>();
    }
    if (!tfElevator) {
        LogMissingPart(*this, "ElevatorController", "child Elevator");
        return;
    }
    currentPosY = tfElevator->position().y;
    engine::Transform* marker = FindTargetMarker(gameObject(), "TargetMove");
    if (!marker) LogMissingPart(*this, "ElevatorController", "TargetMove marker");
    // With no marker the target is the starting height, so the distance and the chain length come
    // out as 0.
    posYTargetMove = marker ? marker->position().y : currentPosY;
    distance = std::fabs(posYTargetMove - currentPosY);
    if (elevator) elevator->SetSizeChain(distance);
}

void ElevatorController::Move(bool toTarget, float speed) {
    SetUp();
    const float destination = toTarget ? posYTargetMove : currentPosY;
    if (!tfElevator) return;
    auto& tweens = runtime().tweens();
    // The earlier tween has to go first, or two of them would write the cage's height at once.
    tweens.KillByOwner(&tfElevator->gameObject());
    const float d = std::fabs(tfElevator->position().y - destination);
    // With 3 units left and a ControlValue of 2 this is 1.5 seconds.
    timeMove = d / ControlValue(speed);
    engine::DoMoveY(tweens, *tfElevator, destination, timeMove).SetEase(engine::Ease::Linear);
}

void ElevatorController::MoveByToTarget(float value) {
    Move(true, value);
}

void ElevatorController::MoveByToSelf(float value) {
    Move(false, value);
}

}  // namespace game
