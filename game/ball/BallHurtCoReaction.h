#pragma once

#include "game/ball/BallReactionBase.h"
#include "game/core/GameSignals.h"

namespace game {

// Hurt knock-back: a contact hit throws the ball up and away from the source; rolling and
// jumping wait for the landing. A dying ball is neither knocked back nor hurt again.
class BallHurtCoReaction : public BallReactionBase {
  public:
    using BallReactionBase::BallReactionBase;
    void Initialize() override;
    void UpdateParameters() override;
    void Dispose() override;
    BallHurt ballHurt{0, 0, false};
    bool isJumpReserver = false;

  protected:
    void AddParameter() override {}
    void AddReaction() override;

  private:
    void OnBallHurt(const BallHurt& signal);
    void OnBallDie();
};

}  // namespace game
