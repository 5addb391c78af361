/*
 * Turns the ball's horizontal position into a direction of -1 or 1 and hands it to the
 * BombEnemyMovement on the same object, which applies the force.
 */
#include "game/enemy/BombEnemyMoveController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "game/ball/BallRelativePosition.h"
#include "game/enemy/BombEnemyMovement.h"

namespace game {

void BombEnemyMoveController::Register(engine::ComponentRegistry& registry) {
    registry.Register<BombEnemyMoveController>("BombEnemyMoveController");
}

void BombEnemyMoveController::Inject(engine::DiContainer& container) {
    ballRelativePosition = container.TryResolve<BallRelativePosition>();
}

void BombEnemyMoveController::Start() {
    enemyMovement = gameObject().GetComponent<BombEnemyMovement>();
    _transform = &transform();
}

void BombEnemyMoveController::Move() {
    if (!enemyMovement) return;
    const float ballX = ballRelativePosition ? ballRelativePosition->XCurentPosition() : 0.0f;
    // A bomb at x 5 with the ball at 3 gets -1. Equal positions give 1, and without a ball
    // position the target is x 0.
    enemyMovement->Move(transform().position().x > ballX ? -1 : 1);
}

}  // namespace game
