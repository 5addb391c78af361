#pragma once

#include "game/ball/BallReactionBase.h"
#include "game/core/GameSignals.h"

namespace game {

// Death: the ball is detached, hidden and frozen, and the death effect asks for the revive popup.
class BallDieCoReaction : public BallReactionBase {
  public:
    // Without an effect pool the revive request follows after this much game time.
    static constexpr float DEAD_EFFECT_FALLBACK_TIME = 1.0f;

    using BallReactionBase::BallReactionBase;
    void Initialize() override;
    void UpdateParameters() override;
    void Dispose() override;
    bool isCallDie = false;

  protected:
    void AddParameter() override;
    void AddReaction() override;

  private:
    void OnBallDie();
    void OnBallRevived();
    void DieAction();
    void CallRevive();

    float fallbackTimer_ = -1;
};

}  // namespace game
