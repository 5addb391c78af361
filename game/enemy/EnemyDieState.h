#pragma once

#include "game/core/FSMState.h"

namespace game {

class EnemyController;

// The last state: pays the reward once, stops the body and its collider, plays "die" and removes the
// enemy when that ends (at once when the figure has no "die").
class EnemyDieState : public FSMState {
  public:
    static constexpr const char* ANIMATION_NAME = "die";

    explicit EnemyDieState(EnemyController& enemyController) : enemyController(enemyController) {}

    EnemyController& enemyController;

    void OnEnter() override;
};

}  // namespace game
