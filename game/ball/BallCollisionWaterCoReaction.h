#pragma once

#include "game/ball/BallReactionBase.h"
#include "game/core/GameSignals.h"

namespace game {

// Water: a ball that falls into water sinks; one on a floating element is watched until the water
// rises over it or it leaves the water. A sunk ball always dies.
class BallCollisionWaterCoReaction : public BallReactionBase {
  public:
    static constexpr float TIME_DELAY_TO_DIE = 1.5f;

    using BallReactionBase::BallReactionBase;
    void Initialize() override;
    void UpdateParameters() override;
    void Dispose() override;

    bool isCollisionWater = false;
    bool isInWater = false;
    float boundMaxY = 0;
    bool isInWaterArea = false;
    float countTimeDelayToDie = 0;
    int dame = 0;
    bool isCallDame = false;
    bool isCallAnimation = false;

  protected:
    void AddParameter() override;
    void AddReaction() override;

  private:
    void OnCollisionWater(const BallCollisionWater& signal);
    void OnBallRevived();
    void SinkAction();
};

}  // namespace game
