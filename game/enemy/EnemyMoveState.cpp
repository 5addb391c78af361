/*
 * Starts the body on entry, then checks for sleep and death in OnUpdate and leaves pushing the
 * body to OnFixedUpdate, in step with the physics.
 */
#include "game/enemy/EnemyMoveState.h"

#include "game/enemy/EnemyController.h"
#include "game/enemy/EnemyDieState.h"
#include "game/enemy/EnemyMoveController.h"

namespace game {

void EnemyMoveState::OnEnter() {
    enemyController.StartMove();
}

void EnemyMoveState::OnUpdate() {
    if (enemyController.enableMove) enemyController.CheckSleep();
    if (enemyController.IsKilledByBall()) enemyController.GotoState(enemyController.dieState.get());
}

void EnemyMoveState::OnFixedUpdate() {
    if (enemyController.moveController) enemyController.moveController->Move();
}

}  // namespace game
