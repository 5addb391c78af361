/*
 * Turns the ball's first touch of a post into a new revive point and announces it on the signal
 * bus. Inject fills the services, then Awake finds the display and the barrier and decides whether
 * the barrier stands. The position leaves in CheckPointActive, GameController stores it, and a
 * post waking in a rebuilt level reads it back from there.
 */
#include "game/level/CheckPointController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "game/level/GameController.h"
#include "game/core/GameSignals.h"
#include "game/sound/SoundManager.h"
#include "game/level/CheckPointDataBiding.h"

namespace game {

void CheckPointController::Register(engine::ComponentRegistry& registry) {
    registry.Register<CheckPointController>("CheckPointController")
        .Ref("checkPointDataBiding", &CheckPointController::checkPointDataBiding);
}

// Services come from TryResolve, so the code tests each of them before use.
void CheckPointController::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    gameController = container.TryResolve<GameController>();
    soundManager = container.TryResolve<SoundManager>();
}

void CheckPointController::Awake() {
    if (!checkPointDataBiding)
        checkPointDataBiding = gameObject().GetComponentInChildren<CheckPointDataBiding>(true);
    engine::GameObject* barrier = gameObject().FindChild(LIMIT_BACK_NAME);
    if (!barrier) {
        engine::Log::Warning("CheckPointController '" + gameObject().name() + "' has no child '" +
                             LIMIT_BACK_NAME + "'");
        return;
    }
    limitBack = barrier->Handle();
    const bool revived = gameController && gameController->IsCheckPoint();
    // Only x is compared: with the revive point at x 40, posts at 12 and 40 raise their barrier
    // and a post at 75 does not. Until a checkpoint is reached, the barrier is switched off.
    barrier->SetActive(revived && transform().position().x <= gameController->posCheckPoint().x);
}

void CheckPointController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isChecked || !other.gameObject().CompareTag(BALL_TAG)) return;
    if (soundManager) soundManager->PlayEffect(soundManager->soundClips().CheckPoint, 1.0f, false);
    isChecked = true;
    if (checkPointDataBiding) checkPointDataBiding->Rotate();
    if (signalBus) signalBus->Fire(CheckPointActive(transform().position(), true));
}

}  // namespace game
