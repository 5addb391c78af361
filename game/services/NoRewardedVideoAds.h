#pragma once

#include "engine/di/Lifecycle.h"
#include "game/services/RewardedVideoAds.h"

namespace game {

// The rewarded-video service of a build without an ad network: no video is ever ready, so every
// offer takes its not-ready path and every show is answered false at once.
class NoRewardedVideoAds : public RewardedVideoAds, public engine::IInitializable {
  public:
    using RewardedVideoAds::RewardedVideoAds;
    void Initialize() override { LoadRewardedVideoAds(); }

  protected:
    void RequestVideo() override {}
    void PlayVideo() override {}
};

}  // namespace game
