#pragma once

#include "game/boss/BossState.h"

namespace game {

class IAttack;

// The boss runs the attack its hearts call for and is stunned once it completes. A boss without
// attacks goes straight to its stun.
class BossAttackState : public BossState {
  public:
    using BossState::BossState;

    void OnEnter() override;
    void OnExit() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    IAttack* attack = nullptr;
};

}  // namespace game
