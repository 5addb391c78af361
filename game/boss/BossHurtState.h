#pragma once

#include <string>

#include "game/boss/BossState.h"

namespace game {

// The boss winces for its hurt time, then idles (passing on the after-stun animation, if any).
class BossHurtState : public BossState {
  public:
    using BossState::BossState;

    void OnEnter() override;
    void OnEnter(const std::any& data) override;

  private:
    void Enter(const std::string* animation);
};

}  // namespace game
