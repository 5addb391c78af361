/*
 * Steps a cut scene's trip through its stages and announces each one on the signal bus.
 * CutSceneStart stores the goal, swaps the CameraBrain's default blend and raises the parameter;
 * Update then compares the camera's position with the goal and afterwards waits for the ball to
 * render. Update never undoes the blend or the parameter: after Back the trip rests until
 * ResetState, a revive or a new start.
 */
#include "game/camera/MainCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/ball/BallDataBiding.h"
#include "game/core/GameSignals.h"
#include "game/core/ReactionController.h"
#include "game/core/ReactionParameters.h"

namespace game {

// Two passes, so a tagged root wins even when an untagged one holding the component comes earlier
// in the scene.
MainCamera* MainCamera::FindIn(engine::Scene& scene) {
    for (const auto& root : scene.roots())
        if (root->CompareTag(engine::Camera::MAIN_CAMERA_TAG))
            if (auto* found = root->GetComponent<MainCamera>()) return found;
    for (const auto& root : scene.roots())
        if (auto* found = root->GetComponentInChildren<MainCamera>(true)) return found;
    return nullptr;
}

void MainCamera::Inject(engine::DiContainer& container) {
    container_ = &container;
    reactionController = container.TryResolve<ReactionController>();
    signalBus = container.TryResolve<engine::SignalBus>();
    ballDataBiding = container.TryResolve<BallDataBiding>();
}

void MainCamera::Start() {
    if (!signalBus || subscribed_) return;
    signalBus->Subscribe<BallRevived>(this, &MainCamera::OnBallRevived);
    subscribed_ = true;
}

void MainCamera::OnDestroy() {
    // The container is asked before the bus, so the bus is not touched once its container is
    // disposed.
    if (!subscribed_ || !signalBus || !container_ || container_->IsDisposed() || signalBus->IsDisposed())
        return;
    signalBus->Unsubscribe<BallRevived>(this, &MainCamera::OnBallRevived);
    subscribed_ = false;
}

void MainCamera::CutSceneStart(engine::Vector3 position) {
    if (auto* brain = gameObject().GetComponent<engine::CameraBrain>()) {
        // A second trip begun before the reset finds cutSceneBlend already in the brain; saving
        // that would lose the camera's own blend.
        if (!blendTaken_) ownBlend_ = brain->defaultBlend;
        blendTaken_ = true;
        brain->defaultBlend = cutSceneBlend;
    }
    SetParameter(true);
    targerPosition = position;
    currentCutSceneState = CutSceneState::Start;
    Announce(CutSceneState::Start);
}

void MainCamera::ResetState() {
    currentCutSceneState = CutSceneState::None;
    SetParameter(false);
    // A blend already under way keeps the time it started with.
    if (blendTaken_)
        if (auto* brain = gameObject().GetComponent<engine::CameraBrain>()) brain->defaultBlend = ownBlend_;
    blendTaken_ = false;
}

void MainCamera::Update() {
    if (currentCutSceneState == CutSceneState::Start) {
        const engine::Vector3 at = transform().position();
        // Depth is left out, as the camera may stand at another z than the goal. Goal (10, 4) and
        // camera (10.003, 4.004) give a gap of 0.005, which counts as arrived.
        const engine::Vector2 gap{at.x - targerPosition.x, at.y - targerPosition.y};
        if (gap.Length() <= ARRIVED_DISTANCE) {
            currentCutSceneState = CutSceneState::Target;
            Announce(CutSceneState::Target);
        }
    } else if (currentCutSceneState == CutSceneState::Target) {
        if (ballDataBiding && ballDataBiding->IsRender()) {
            currentCutSceneState = CutSceneState::Back;
            Announce(CutSceneState::Back);
        }
    }
}

void MainCamera::OnBallRevived() {
    if (currentCutSceneState == CutSceneState::None) return;
    // The rebuilt level has a fresh cut scene controller; the old one, which would have ended the
    // trip, is gone. Ending it here gives the controls back and closes the left wall again.
    engine::Log::Info("MainCamera: the ball revived during a cut scene; the trip ends");
    // Reset before announcing, so listeners to Back find the blend and the parameter already
    // restored.
    ResetState();
    Announce(CutSceneState::Back);
}

void MainCamera::Announce(CutSceneState state) {
    if (signalBus) signalBus->Fire(CutScene(state));
}

void MainCamera::SetParameter(bool value) {
    if (reactionController) reactionController->SetBool(Parameter::CutScene, value);
}

}  // namespace game
