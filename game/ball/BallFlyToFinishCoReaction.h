#pragma once

#include "game/ball/BallReactionBase.h"
#include "game/core/GameSignals.h"

namespace game {

// Fly to finish: the ball flies into the open gate and the level is won once the flight ends.
class BallFlyToFinishCoReaction : public BallReactionBase {
  public:
    using BallReactionBase::BallReactionBase;
    void Initialize() override;
    void Dispose() override;
    bool isFlying = false;

  protected:
    void AddParameter() override {}
    void AddReaction() override {}

  private:
    void OnFlyToFinish(const FlyToFinishEvent& signal);
    void FinishFly();
};

}  // namespace game
