/*
 * Turns a direction into a horizontal force on the bomb's body, with the strength taken from the
 * injected settings or their defaults.
 */
#include "game/enemy/BombEnemyMovement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void BombEnemyMovement::Register(engine::ComponentRegistry& registry) {
    registry.Register<BombEnemyMovement>("BombEnemyMovement");
}

void BombEnemyMovement::Inject(engine::DiContainer& container) {
    if (const auto* configured = container.TryResolve<BombEnemySettings>()) settings = *configured;
}

void BombEnemyMovement::Awake() {
    _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
    velocity = {settings.moveSpeed, 0};
}

void BombEnemyMovement::Move(int direction) {
    if (!_rigidbody2D) return;
    // Rebuilt on each call, so a later change to the settings takes effect; the default speed 10
    // with direction -1 pushes with (-10, 0).
    velocity = {settings.moveSpeed, 0};
    _rigidbody2D->AddForce(velocity * static_cast<float>(direction), engine::ForceMode2D::Force);
}

}  // namespace game
