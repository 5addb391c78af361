/*
 * Turns the ball's contact into a single grant. Both physics callbacks lead to Touch, which
 * filters by tag, announces the TV, calls the derived class's HandleResult and then deactivates
 * the object. Services are resolved optionally, so their pointers may be null and are checked
 * before use.
 */
#include "game/pickups/ItemTVController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/economy/BonusInGame.h"

namespace game {

void ItemTVController::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    bonusIngame = container.TryResolve<BonusInGame>();
}

void ItemTVController::Awake() {
    if (!gameObject().GetComponent<engine::Collider2D>())
        engine::Log::Warning("TV item '" + gameObject().name() +
                             "' has no collider; the ball cannot reach it");
}

void ItemTVController::OnTriggerEnter2D(engine::Collider2D& other) {
    Touch(other.gameObject());
}

void ItemTVController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) Touch(*collision.gameObject);
}

void ItemTVController::Touch(engine::GameObject& other) {
    // Several contacts can arrive in one step; the set gives its content once.
    if (used_ || !other.CompareTag(GameStatic::TagName(GameStatic::OBJECT_TAG::Ball))) return;
    // Set before the signal and the grant, so a further contact raised while their handlers run
    // returns at the check above.
    used_ = true;
    if (signalBus) signalBus->Fire(SignalBallTriggerElement(SignalBallTriggerElement::Type::TV));
    HandleResult();
    gameObject().SetActive(false);
}

}  // namespace game
