#pragma once

#include <memory>
#include <optional>

#include "game/services/IRewardedVideoAds.h"

namespace engine {
class DiContainer;
class SignalBus;
class TweenManager;
}  // namespace engine

namespace game {

class IAnalytic;

// What every rewarded-video service shares, whatever plays the video: the show's events, its kept
// callback and its earned flag, the WatchVideo report, and the loading rules. A subclass requests and
// plays videos and reports what happens through the On... handlers, on the game loop. Each show is
// answered once: a second close or failure report for it is ignored, so a reward is granted and
// counted once. A show uses its video. At most one load runs and at most one retry waits; a failed
// load retries after 2, 4, 8 ... 64 s of real time, then every 64 s.
class RewardedVideoAds : public IRewardedVideoAds {
  public:
    explicit RewardedVideoAds(engine::DiContainer& container);

    ~RewardedVideoAds() override;

    static constexpr int MAX_RETRY_EXPONENT = 6;
    // Seconds to wait before retrying after `failures` failed loads in a row (at least 1).
    static float RetryWait(int failures);

    using IRewardedVideoAds::ShowRewardedVideoAds;
    // Requests a video unless one is ready, loading, or waiting for its retry.
    void LoadRewardedVideoAds() override;
    bool IsLoadedRewardedVideoAds() override { return isLoaded; }
    void ShowRewardedVideoAds(Callback callback, engine::TweenOwner owner) override;

    void OnLoadSuccessed();
    void OnLoadFailed();
    // The network reported the reward while the video is up.
    void OnGetReward();
    // The network reported a paid impression: it counts as the reward.
    void OnPaidImpression() { OnGetReward(); }
    // The video was closed.
    void OnShowSuccessed();
    // The video could not be shown.
    void OnShowFailed();

    // A show is waiting for its outcome.
    bool IsShowing() const { return pending_.has_value(); }

    // A retry is waiting for its time.
    bool IsRetryPending() const { return retryPending_; }

    int retryRewaredAttempt = 0;
    bool isLoading = false;
    bool isLoaded = false;
    bool isGotReward = false;

  protected:
    // Asks for one video; the answer comes later (or at once) through OnLoadSuccessed or OnLoadFailed.
    virtual void RequestVideo() = 0;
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
    engine::TweenManager* tweens_;
    std::optional<Pending> pending_;
    bool retryPending_ = false;
    // Retries are bound to it, so none fires once the service is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
