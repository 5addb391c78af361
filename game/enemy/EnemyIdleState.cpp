/*
 * Polls on each update for the two ways out of sleep, death and waking, while the collision
 * callbacks keep the isGround flag that decides whether a movable body is stopped.
 */
#include "game/enemy/EnemyIdleState.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/enemy/EnemyController.h"
#include "game/enemy/EnemyDieState.h"

namespace game {

namespace {
bool IsTerrain(const engine::Collision2D& collision) {
    return collision.collider && collision.collider->gameObject().CompareTag(EnemyIdleState::TERRIAN_TAG);
}
}  // namespace

void EnemyIdleState::OnUpdate() {
    if (isGround && enemyController.enableMove) enemyController.StopMove();
    // Death is asked before waking, and the return keeps CheckAwake from asking for another state
    // after the change to die.
    if (enemyController.IsKilledByBall()) {
        enemyController.GotoState(enemyController.dieState.get());
        return;
    }
    if (enemyController.enableMove) enemyController.CheckAwake();
}

void EnemyIdleState::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsTerrain(collision)) isGround = true;
}

void EnemyIdleState::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (IsTerrain(collision)) isGround = false;
}

}  // namespace game
