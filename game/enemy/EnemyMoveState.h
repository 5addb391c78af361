#pragma once

#include "game/core/FSMState.h"

namespace game {

class EnemyController;

// Awake: the body is dynamic and the kind's movement runs every physics step until the ball leaves
// the wake distance or lands on the enemy.
class EnemyMoveState : public FSMState {
  public:
    explicit EnemyMoveState(EnemyController& enemyController) : enemyController(enemyController) {}

    EnemyController& enemyController;

    void OnEnter() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
};

}  // namespace game
