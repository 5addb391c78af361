#pragma once

#include <optional>

#include "game/services/IRewardedVideoAds.h"

namespace engine {
class DiContainer;
class SignalBus;
}  // namespace engine

namespace game {

class IAnalytic;

// What every rewarded-video service shares, whatever plays the video: the show's events, its kept
// callback and its earned flag, and the WatchVideo report. A subclass loads and plays videos and
// reports what happens through the On... handlers, on the game loop. Each show is answered once:
// a second close or failure report for it is ignored, so a reward is granted and counted once.
class RewardedVideoAds : public IRewardedVideoAds {
  public:
    explicit RewardedVideoAds(engine::DiContainer& container);

    using IRewardedVideoAds::ShowRewardedVideoAds;
    bool IsLoadedRewardedVideoAds() override { return isLoaded; }
    void ShowRewardedVideoAds(Callback callback, engine::TweenOwner owner) override;

    // The network reported the reward (or a paid impression) while the video is up.
    void OnGetReward();
    // The video was closed.
    void OnShowSuccessed();
    // The video could not be shown.
    void OnShowFailed();

    // A show is waiting for its outcome.
    bool IsShowing() const { return pending_.has_value(); }

    bool isLoaded = false;
    bool isGotReward = false;

  protected:
    // Plays the loaded video; its outcome comes later through the handlers.
    virtual void PlayVideo() = 0;

  private:
    struct Pending {
        Callback callback;
        engine::TweenOwner owner;
    };
    static void Answer(Pending pending, bool gotReward);

    engine::SignalBus& signalBus_;
    IAnalytic* analytic_;
    std::optional<Pending> pending_;
};

}  // namespace game
