/*
 * Sets the body's gravity scale to 1 for the fall and remembers the old value, which OnExit
 * restores once a collision with anything at all has sent the enemy to idle.
 */
#include "game/enemy/EnemyFallFromSkyState.h"

#include "engine/physics/Rigidbody2D.h"
#include "game/enemy/EnemyController.h"
#include "game/enemy/EnemyIdleState.h"

namespace game {

void EnemyFallFromSkyState::OnEnter() {
    if (engine::Rigidbody2D* body = enemyController._rigidbody2D) {
        gravityScale = body->gravityScale();
        body->SetGravityScale(1);
    }
}

void EnemyFallFromSkyState::OnExit() {
    if (engine::Rigidbody2D* body = enemyController._rigidbody2D) body->SetGravityScale(gravityScale);
}

void EnemyFallFromSkyState::OnCollisionEnter2D(const engine::Collision2D&) {
    enemyController.GotoState(enemyController.idleState.get());
}

}  // namespace game
