#pragma once

#include <string>

#include "game/boss/BossState.h"

namespace game {

// The boss rests for its idle time (after an after-stun animation, when it was given one) and then
// walks again. A flying boss whose drill flies it back up leaves when that is done; any other boss
// keeps the timer.
class BossIdleState : public BossState {
  public:
    using BossState::BossState;

    void OnEnter() override;
    void OnEnter(const std::any& data) override;
    void OnExit() override;
    void OnUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    float countIdleTime = 0;

  private:
    void PlainEntry();
    bool counting_ = false;
    int entry_ = 0;
};

}  // namespace game
