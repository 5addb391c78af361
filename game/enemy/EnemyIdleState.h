#pragma once

#include "game/core/FSMState.h"

namespace game {

class EnemyController;

// Asleep: a movable enemy resting on terrain is frozen in place; the ball landing on it kills it, and
// the ball coming within the wake distance wakes it.
class EnemyIdleState : public FSMState {
  public:
    static constexpr const char* TERRIAN_TAG = "Terrain";

    explicit EnemyIdleState(EnemyController& enemyController) : enemyController(enemyController) {}

    EnemyController& enemyController;
    // Touching terrain; only contacts made while idle change it.
    bool isGround = false;

    void OnUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace game
