/*
 * Turns the tilt of a lever into an on or off state and drives a mechanism from it. Each update
 * the current state tests only the threshold that would end it, so a lever between the two
 * thresholds changes nothing. Entering a state sends the mechanism to its target or back with
 * Value(). Start finds the lever and the value provider before it enters the off state, since that
 * entry already uses them.
 */
#include "game/mechanisms/switch/SwitchController.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Math.h"
#include "game/camera/CutSceneController.h"
#include "game/elements/MoveByObjectControl.h"
#include "game/mechanisms/switch/SwitchObjectControllMoveTime.h"
#include "game/mechanisms/switch/SwitchStates.h"
#include "game/sound/SoundManager.h"

namespace game {

void SwitchController::Register(engine::ComponentRegistry& registry) {
    registry.Register<SwitchController>("SwitchController")
        .Ref("moveByObjectControl", &SwitchController::moveByObjectControl)
        .Ref("switchButton", &SwitchController::switchButton)
        .Ref("cutSceneController", &SwitchController::cutSceneController)
        .Field("timeDelayForCutScene", &SwitchController::timeDelayForCutScene)
        .Field("isSwitchGun", &SwitchController::isSwitchGun);
}

SwitchController::SwitchController() = default;
// Defined where SwitchStates.h is included, because destroying the unique_ptr members needs the
// complete state classes.
SwitchController::~SwitchController() = default;

// Wrapping first makes equal tilts give equal results: 350 degrees becomes -10 and yields about
// -0.087, whereas sin(175) would give the same size with a plus sign.
float SwitchController::RotationZ(float degrees) {
    const float d = engine::DeltaAngle(0, degrees);
    return std::sin(d * engine::DEG2RAD / 2);
}

void SwitchController::Inject(engine::DiContainer& container) {
    soundManager = container.TryResolve<SoundManager>();
}

void SwitchController::Start() {
    const std::string name = "SwitchController '" + gameObject().name() + "'";
    // A lever that was set explicitly wins; the child is searched for only when there is none.
    if (!switchButton)
        if (engine::GameObject* handle = gameObject().FindChild(HANDLE_NAME))
            switchButton = &handle->transform();
    if (!switchButton) engine::Log::Error(name + " has no lever (no switchButton, no Handle child)");
    switchObjectControllMoveTime = gameObject().GetComponent<SwitchObjectControllMoveTime>();
    if (!switchObjectControllMoveTime) engine::Log::Error(name + " has no value provider beside it");
    if (!moveByObjectControl) engine::Log::Error(name + " drives no mechanism (moveByObjectControl)");
    switchOnStates = std::make_unique<SwitchOnStates>(*this);
    switchOffStates = std::make_unique<SwitchOffStates>(*this);
    GotoState(switchOffStates.get());
}

// Without a lever this is 0, which lies between the thresholds, so the switch stays in its first
// state.
float SwitchController::ButtonRotationZ() const {
    return switchButton ? RotationZ(switchButton->localRotation()) : 0;
}

// A tilt of 45 degrees gives about 0.383 and counts as on; 44 degrees gives about 0.375 and does
// not.
bool SwitchController::IsOn() const {
    return ButtonRotationZ() >= ROTATION_SWITCH;
}

bool SwitchController::IsOff() const {
    return ButtonRotationZ() <= -ROTATION_SWITCH;
}

float SwitchController::Value() const {
    // A gun skips both the provider and the minimum, so its delay goes out as it stands, even at
    // 0.
    if (isSwitchGun) return timeDelayForCutScene;
    const float provided =
        switchObjectControllMoveTime ? switchObjectControllMoveTime->GetTimeObjectControllMoveTime() : 0;
    // A provided 2 with a delay of 0.5 gives 1.5; with a delay of 2 it gives 0, which becomes 0.1.
    const float v = provided - timeDelayForCutScene;
    return v <= 0 ? MIN_VALUE : v;
}

void SwitchController::PlaySwitchSound() {
    if (soundManager) soundManager->PlayEffect(soundManager->soundClips().CanGat, 1, false);
}

void SwitchController::TryCutScene() {
    CutSceneController* cutScene = cutSceneController.Get();
    if (cutScene && cutScene->BallOutEndCamera()) cutScene->CutSceneEvent();
}

void SwitchOnStates::OnEnter() {
    if (auto* mechanism = switchController.moveByObjectControl.Get())
        mechanism->MoveByToTarget(switchController.Value());
}

void SwitchOnStates::OnUpdate() {
    if (!switchController.IsOff()) return;
    switchController.PlaySwitchSound();
    switchController.GotoState(switchController.switchOffStates.get());
}

void SwitchOffStates::OnEnter() {
    if (auto* mechanism = switchController.moveByObjectControl.Get())
        mechanism->MoveByToSelf(switchController.Value());
}

void SwitchOffStates::OnUpdate() {
    if (!switchController.IsOn()) return;
    switchController.PlaySwitchSound();
    switchController.GotoState(switchController.switchOnStates.get());
    // Tried only on the way on, after the state change; switching off starts no cut scene.
    switchController.TryCutScene();
}

}  // namespace game
