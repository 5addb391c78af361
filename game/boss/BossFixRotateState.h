#pragma once

#include "engine/physics/Rigidbody2D.h"
#include "game/boss/BossState.h"

namespace game {

// At a wall the boss holds still, then straightens up and attacks.
class BossFixRotateState : public BossState {
  public:
    static constexpr float rotateTime = 0.5f;
    static constexpr float delayTime = 1.5f;

    using BossState::BossState;

    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    engine::RigidbodyType2D rigidbodyType = engine::RigidbodyType2D::Dynamic;

  private:
    engine::TweenHandle rotate_;
};

}  // namespace game
