/*
 * Runs a pressure button as three states that share one controller: idle, moving down and moving
 * up. A contact leads from idle or moving up to moving down, a per-frame check for weight leads
 * back to moving up, and the end of the upward tween leads to idle. Entering a moving state starts
 * the plate's tween and gives the mechanism its order with Value(). Start must build the states
 * before a contact can use them.
 */
#include "game/mechanisms/switch/RessortButtonController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "game/camera/CutSceneController.h"
#include "game/elements/MoveByObjectControl.h"
#include "game/mechanisms/switch/RessortButtonCheckHaveAbove.h"
#include "game/mechanisms/switch/RessortButtonStates.h"
#include "game/mechanisms/switch/RessortButtonTime.h"
#include "game/sound/SoundManager.h"

namespace game {

// The weight check and the time provider are not bound here, because Start looks them up on the
// button's own object.
void RessortButtonController::Register(engine::ComponentRegistry& registry) {
    registry.Register<RessortButtonController>("RessortButtonController")
        .Ref("moveByRessortButton", &RessortButtonController::moveByRessortButton)
        .Ref("cutSceneController", &RessortButtonController::cutSceneController)
        .Field("timeDelayForCutScene", &RessortButtonController::timeDelayForCutScene)
        .Field("posButtonDown", &RessortButtonController::posButtonDown);
}

RessortButtonController::RessortButtonController() = default;
// Defaulted here rather than in the header, where the state classes are only forward-declared:
// unique_ptr needs the complete types to delete them.
RessortButtonController::~RessortButtonController() = default;

void RessortButtonController::Inject(engine::DiContainer& container) {
    soundManager = container.TryResolve<SoundManager>();
}

void RessortButtonController::Start() {
    ressortIdle = std::make_unique<RessortButtonIdle>(*this);
    ressortMoveUp = std::make_unique<RessortButtonMoveUp>(*this);
    ressortMoveDown = std::make_unique<RessortButtonMoveDown>(*this);
    ressortButtonCheckHaveAbove = gameObject().GetComponent<RessortButtonCheckHaveAbove>();
    buttonTime = gameObject().GetComponent<RessortButtonTime>();
    const std::string name = "RessortButtonController '" + gameObject().name() + "'";
    if (!ressortButtonCheckHaveAbove)
        engine::Log::Error(name + " has no RessortButtonCheckHaveAbove beside it; it springs back at once");
    if (!buttonTime) engine::Log::Error(name + " has no button value provider beside it");
    GotoState(ressortIdle.get());
}

// Without a provider the travel time is 0, and Value() then starts from 0 as well.
float RessortButtonController::GetTimeButton() const {
    return buttonTime ? buttonTime->GetTimeButton() : 0;
}

// With a button time of 1 and a delay of 0.4 the mechanism gets 0.6; with a delay of 1.5 the
// difference is -0.5 and it gets 0.1.
float RessortButtonController::Value() const {
    const float v = GetTimeButton() - timeDelayForCutScene;
    return v < 0 ? MIN_VALUE : v;
}

// A missing checker counts as nothing above, so moving down gives way to moving up at its next
// update.
bool RessortButtonController::HaveAbove() const {
    return ressortButtonCheckHaveAbove && ressortButtonCheckHaveAbove->IsHave();
}

void RessortButtonController::MoveButton(float y, std::function<void()> arrived) {
    // The running tween has to go first, or two tweens would drive the same local y. The new one
    // takes the full button time even when the plate starts partway.
    StopButton();
    buttonTween_ = engine::DoLocalMoveY(runtime().tweens(), transform(), y, GetTimeButton())
                       .SetOwner(Owner())
                       .OnComplete(std::move(arrived));
}

void RessortButtonController::StopButton() {
    buttonTween_.Kill();
}

void RessortButtonController::PlayPressSound() {
    if (soundManager) soundManager->PlayEffect(soundManager->soundClips().CongTacAn, 1, false);
}

void RessortButtonController::TryCutScene() {
    CutSceneController* cutScene = cutSceneController.Get();
    if (cutScene && cutScene->BallOutEndCamera()) cutScene->CutSceneEvent();
}

// Called on every press and release, so the flag keeps an unwired button from logging each time.
MoveByObjectControl* RessortButtonController::Mechanism() {
    MoveByObjectControl* mechanism = moveByRessortButton.Get();
    if (!mechanism && !missingLogged_) {
        missingLogged_ = true;
        engine::Log::Error("RessortButtonController '" + gameObject().name() +
                           "' drives no mechanism (moveByRessortButton)");
    }
    return mechanism;
}

void RessortButtonIdle::OnCollisionEnter2D(const engine::Collision2D&) {
    ressortButtonController.GotoState(ressortButtonController.ressortMoveDown.get());
}

void RessortButtonMoveDown::OnEnter() {
    RessortButtonController& button = ressortButtonController;
    button.PlayPressSound();
    // The cut scene waits for the plate to reach the bottom, while the mechanism is sent off as
    // soon as the press starts. The lambda holds a reference, so the controller must outlive the
    // tween.
    button.MoveButton(button.posButtonDown, [&button] { button.TryCutScene(); });
    if (MoveByObjectControl* mechanism = button.Mechanism()) mechanism->MoveByToTarget(button.Value());
}

// Polled rather than driven by an exit event; it also runs while the plate is still on its way
// down, so a short touch can turn it back early.
void RessortButtonMoveDown::OnUpdate() {
    if (!ressortButtonController.HaveAbove())
        ressortButtonController.GotoState(ressortButtonController.ressortMoveUp.get());
}

void RessortButtonMoveUp::OnEnter() {
    RessortButtonController& button = ressortButtonController;
    button.StopButton();
    if (MoveByObjectControl* mechanism = button.Mechanism()) mechanism->MoveByToSelf(button.Value());
    // 0 is the raised position; idle is entered only on arrival there.
    button.MoveButton(0, [&button] { button.GotoState(button.ressortIdle.get()); });
}

// A press during the rise need not wait for idle: entering moving down calls MoveButton, which
// kills the upward tween.
void RessortButtonMoveUp::OnCollisionEnter2D(const engine::Collision2D&) {
    ressortButtonController.GotoState(ressortButtonController.ressortMoveDown.get());
}

}  // namespace game
