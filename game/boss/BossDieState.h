#pragma once

#include "game/boss/BossState.h"

namespace game {

// The boss is beaten: the finish gate opens five seconds later, the reward is paid as for an enemy,
// the victory counts for the missions, and the boss goes once its die animation ends.
class BossDieState : public BossState {
  public:
    static constexpr float GATE_DELAY = 5;

    using BossState::BossState;

    void OnEnter() override;
};

}  // namespace game
