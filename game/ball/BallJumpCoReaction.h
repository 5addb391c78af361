#pragma once

#include "game/ball/BallReactionBase.h"
#include "game/core/GameSignals.h"

namespace game {

// Jump: a held jump button jumps from the ground, once per landing.
class BallJumpCoReaction : public BallReactionBase {
  public:
    using BallReactionBase::BallReactionBase;
    void UpdateParameters() override;
    bool isGround = false;
    bool isJumped = false;

  protected:
    void AddParameter() override;
    void AddReaction() override;

  private:
    void JumpAction();
};

}  // namespace game
