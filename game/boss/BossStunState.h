#pragma once

#include <string>

#include "game/boss/BossState.h"

namespace game {

// After an attack the boss sits dazed with stars over its head: the one time the ball can hurt it, by
// landing on top. Touched from the side it still hurts the ball. It recovers after its stun time.
class BossStunState : public BossState {
  public:
    static constexpr float ENABLE_COLLIDER_DELAY = 0.5f;

    using BossState::BossState;

    void OnEnter() override;
    void OnEnter(const std::any& data) override;
    void OnExit() override;
    void OnUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    float countTimeStun = 0;
    std::string afterStunAnimName;
    bool haveAfterStunAnim = false;

  private:
    int entry_ = 0;
};

}  // namespace game
