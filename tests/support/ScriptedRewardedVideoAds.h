#pragma once

#include "game/services/RewardedVideoAds.h"

namespace game::testing {

// A rewarded-video service whose network the test plays: loads succeed or fail as `loadsSucceed`
// says, a show uses the loaded video, and the test reports the reward, the close or the failure.
class ScriptedRewardedVideoAds : public RewardedVideoAds {
  public:
    using RewardedVideoAds::RewardedVideoAds;

    bool loadsSucceed = true;
    int loads = 0;
    int plays = 0;

  protected:
    void RequestVideo() override {
        ++loads;
        if (loadsSucceed)
            OnLoadSuccessed();
        else
            OnLoadFailed();
    }
    void PlayVideo() override {
        ++plays;
        isLoaded = false;
    }
};

}  // namespace game::testing
