#pragma once

#include "game/ball/BallReactionBase.h"
#include "game/core/GameSignals.h"

namespace game {

// Kill bounce: killing an enemy or hurting a boss throws the ball up; jumping waits for the landing.
class BallKillCoReaction : public BallReactionBase {
  public:
    using BallReactionBase::BallReactionBase;
    void Initialize() override;
    void UpdateParameters() override;
    void Dispose() override;
    bool isPush = false;
    bool isFlying = false;

  protected:
    void AddParameter() override;
    void AddReaction() override;

  private:
    void OnEnemyDie();
    void OnBossHurt();
    void Kill();
};

}  // namespace game
