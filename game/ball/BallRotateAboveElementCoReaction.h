#pragma once

#include "game/ball/BallReactionBase.h"
#include "game/core/GameSignals.h"

namespace game {

// Crate spin: pressing toward an obstacle while standing on a crate turns the ball in place.
class BallRotateAboveElementCoReaction : public BallReactionBase {
  public:
    using BallReactionBase::BallReactionBase;
    void FixedTick() override;

  protected:
    void AddParameter() override;
    void AddReaction() override;
};

}  // namespace game
