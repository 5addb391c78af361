#pragma once

#include "game/boss/BossState.h"

namespace game {

class Pool;

// The boss walks (or flies) at the ball's side, puffing smoke on the ground, until a wall is within
// reach ahead; touching the ball hurts it and re-aims the boss.
class BossMoveState : public BossState {
  public:
    static constexpr float TIME_RATE_CREATE_SMOKE = 0.25f;

    using BossState::BossState;

    void OnEnter() override;
    void OnExit() override;
    void OnFixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    Pool* smokeMoveEffectPool = nullptr;
    float countTimeDelayCreateSmoke = 0;
};

}  // namespace game
