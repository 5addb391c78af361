#pragma once

#include "game/ball/BallReactionBase.h"
#include "game/core/GameSignals.h"

namespace game {

// Roll: a held direction pushes the ball sideways each physics step below the speed limit.
class BallMoveCoReaction : public BallReactionBase {
  public:
    using BallReactionBase::BallReactionBase;
    void UpdateParameters() override;

  protected:
    void AddParameter() override;
    void AddReaction() override;
};

}  // namespace game
