#pragma once

#include "game/enemy/EnemyMoveController.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class BallRelativePosition;
class BombEnemyMovement;

// Runs the bomb at the ball, left or right, every physics step of the move state.
class BombEnemyMoveController : public EnemyMoveController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    BombEnemyMovement* enemyMovement = nullptr;
    BallRelativePosition* ballRelativePosition = nullptr;
    engine::Transform* _transform = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Move() override;
};

}  // namespace game
