#pragma once

#include "game/ball/BallReactionBase.h"
#include "game/core/GameSignals.h"

namespace game {

// Push: a mushroom throws the ball up with the given thrust; ignored while already flying from one.
class BallPushCoReaction : public BallReactionBase {
  public:
    using BallReactionBase::BallReactionBase;
    void Initialize() override;
    void UpdateParameters() override;
    void Dispose() override;
    float thrush = 0;
    bool isPush = false;
    bool isFlying = false;

  protected:
    void AddParameter() override {}
    void AddReaction() override;

  private:
    void OnBallPush(const BallPush& signal);
    void OnBallDie();
};

}  // namespace game
