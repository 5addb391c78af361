#pragma once

#include "game/core/FSMState.h"

namespace game {

class EnemyController;

// A boss-dropped enemy falls in with gravity scale 1 and goes idle at its first contact.
class EnemyFallFromSkyState : public FSMState {
  public:
    explicit EnemyFallFromSkyState(EnemyController& enemyController) : enemyController(enemyController) {}

    EnemyController& enemyController;
    // The body's gravity scale before the fall, given back on leaving.
    float gravityScale = 1;

    void OnEnter() override;
    void OnExit() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
