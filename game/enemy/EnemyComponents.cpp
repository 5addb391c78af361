/*
 * Gathers the registration of the enemy components in one call: the square, follow and bomb
 * families, then the factory and the look renderer.
 */
#include "game/enemy/EnemyComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/enemy/BombEnemy.h"
#include "game/enemy/BombEnemyExplosive.h"
#include "game/enemy/BombEnemyMoveController.h"
#include "game/enemy/BombEnemyMovement.h"
#include "game/enemy/BombRender.h"
#include "game/enemy/EnemyFactory.h"
#include "game/enemy/FollowEnemy.h"
#include "game/enemy/FollowEnemyMoveController.h"
#include "game/enemy/FollowEnenmyMovement.h"
#include "game/enemy/SquareEnemy.h"
#include "game/enemy/SquareEnemyMoveController.h"
#include "game/enemy/SquareEnemyMovement.h"
#include "game/enemy/look/EnemyLookRenderer.h"

namespace game {

void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    registry.RegisterOnce<SquareEnemy>("SquareEnemy");
    registry.RegisterOnce<SquareEnemyMoveController>("SquareEnemyMoveController");
    registry.RegisterOnce<SquareEnemyMovement>("SquareEnemyMovement");
    registry.RegisterOnce<FollowEnemy>("FollowEnemy");
    registry.RegisterOnce<FollowEnemyMoveController>("FollowEnemyMoveController");
    registry.RegisterOnce<FollowEnenmyMovement>("FollowEnenmyMovement");
    registry.RegisterOnce<BombEnemy>("BombEnemy");
    // This component looks up BombEnemyMovement on its own object and does nothing without it, so
    // a bomb that runs needs both.
    registry.RegisterOnce<BombEnemyMoveController>("BombEnemyMoveController");
    registry.RegisterOnce<BombEnemyMovement>("BombEnemyMovement");
    // The fuse looks for BombEnemy on its own object and BombRender on the child "DataBiding". It
    // copes without either, but then it cannot stop the state machine or mute an off-screen blast.
    registry.RegisterOnce<BombEnemyExplosive>("BombEnemyExplosive");
    registry.RegisterOnce<BombRender>("BombRender");
    registry.RegisterOnce<EnemyFactory>("EnemyFactory");
    registry.RegisterOnce<EnemyLookRenderer>("EnemyLookRenderer");
}

}  // namespace game
