/*
 * Runs the level intro as a small sequence: follow the ball's place until it is grounded, play the
 * overlay's zoom, then announce the end and put the object away. LateUpdate does the waiting and
 * ZoomOut starts the routine, with isZooming keeping the two from starting it twice. The signals
 * around the wait let other parts of the level keep step without knowing the overlay.
 */
#include "game/level/LoadingOutInGame.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/ball/BallRelativePosition.h"
#include "game/core/GameSignals.h"

namespace game {

void LoadingOutInGame::Register(engine::ComponentRegistry& registry) {
    registry.Register<LoadingOutInGame>("LoadingOutInGame")
        .Field("timeZoomOut", &LoadingOutInGame::timeZoomOut)
        .Ref("animZoomOut", &LoadingOutInGame::animZoomOut);
}

void LoadingOutInGame::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    ballRelativePosition = container.TryResolve<BallRelativePosition>();
}

void LoadingOutInGame::Start() {
    // The overlay may be saved inactive in its template, so it is switched on here before it has
    // to cover the view.
    if (engine::Animator* overlay = animZoomOut.Get()) overlay->gameObject().SetActive(true);
    if (!ballRelativePosition)
        engine::Log::Warning("LoadingOutInGame '" + gameObject().name() + "' has no ball to wait for");
    PlaceAtBall();
}

void LoadingOutInGame::OnEnable() {
    // The flag stays set after a finished zoom, so clearing it here is what lets a deactivated
    // intro play again once it is enabled.
    isZooming = false;
}

void LoadingOutInGame::LateUpdate() {
    // Without a ball this returns every frame, so the intro then opens only if something calls
    // ZoomOut directly.
    if (isZooming || !ballRelativePosition || !ballRelativePosition->IsInGround()) return;
    PlaceAtBall();
    ZoomOut(false);
}

void LoadingOutInGame::PlaceAtBall() {
    if (!ballRelativePosition) return;
    // The intro keeps its own depth; only its place on the level follows the ball.
    const engine::Vector3 ball = ballRelativePosition->CurentPosition();
    const engine::Vector3 at = transform().position();
    transform().SetPosition({ball.x, ball.y, at.z});
}

void LoadingOutInGame::ZoomOut(bool isDestroy) {
    if (isZooming) return;
    isZooming = true;
    StartRoutine(ZoomOutRoutine(isDestroy));
}

engine::Routine LoadingOutInGame::ZoomOutRoutine(bool isDestroy) {
    if (signalBus) signalBus->Fire(SignalStartGame(SignalStartGame::STATE::StartZoomOut, 0));
    const bool timed = timeZoomOut > 0;
    // A timeZoomOut of 2 gives speed 0.5, so a one-second clip lasts two seconds and ends together
    // with the wait below. A clip of another length would not match the wait.
    if (engine::Animator* overlay = animZoomOut.Get()) {
        // No time at all means the overlay shows its last pose at once instead of a division by zero.
        overlay->SetSpeed(timed ? 1.0f / timeZoomOut : 1.0f);
        if (!overlay->Play(ANIM_ZOOM_OUT, timed ? 0.0f : 1.0f))
            engine::Log::Warning("LoadingOutInGame: the overlay has no '" + std::string(ANIM_ZOOM_OUT) +
                                 "' state");
    }
    if (timed) co_await engine::WaitSeconds(timeZoomOut);
    // This is sent before the object is destroyed or deactivated, and also when there is no
    // overlay or no signal-worthy delay, so listeners are not left waiting.
    if (signalBus) signalBus->Fire(SignalStartGame(SignalStartGame::STATE::CompleteZoomOut, 0));
    if (isDestroy) {
        runtime().Destroy(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace game
