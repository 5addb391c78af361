/*
 * Carries a rewarded video through loading, showing and answering, then asks for the next one.
 * Loading goes through RequestVideo and comes back in a load handler; a show is kept in pending_,
 * played by PlayVideo and ended by a show handler. The flags and pending_ decide which reports
 * still count, so they are updated before control passes to a callback or a subclass.
 */
#include "game/services/RewardedVideoAds.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/services/IAnalytic.h"

namespace game {

namespace {

engine::TweenManager* TweensOf(engine::DiContainer& container) {
    engine::Runtime* runtime = container.TryResolve<engine::Runtime>();
    return runtime != nullptr ? &runtime->tweens() : nullptr;
}

}  // namespace

RewardedVideoAds::RewardedVideoAds(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()),
      analytic_(container.TryResolve<IAnalytic>()),
      tweens_(TweensOf(container)) {}

RewardedVideoAds::~RewardedVideoAds() {
    // The waiting retry captures this, so it must be killed before the object goes.
    if (tweens_ != nullptr) tweens_->KillByOwner(life_.get());
}

float RewardedVideoAds::RetryWait(int failures) {
    // The wait doubles with each failure: 1 gives 2 s, 3 gives 8 s, 6 and above give 64 s. The
    // clamp also keeps the shift in range.
    return static_cast<float>(1 << std::clamp(failures, 1, MAX_RETRY_EXPONENT));
}

void RewardedVideoAds::LoadRewardedVideoAds() {
    if (isLoaded || isLoading || retryPending_) return;
    // Set before the request, because a subclass may answer inside RequestVideo and the handler
    // then clears it.
    isLoading = true;
    RequestVideo();
}

void RewardedVideoAds::OnLoadSuccessed() {
    isLoading = false;
    retryRewaredAttempt = 0;
    isLoaded = true;
}

void RewardedVideoAds::OnLoadFailed() {
    isLoading = false;
    isLoaded = false;
    ++retryRewaredAttempt;
    if (tweens_ == nullptr) {
        engine::Log::Warning("rewarded video: no clock to retry a failed load on");
        return;
    }
    retryPending_ = true;
    tweens_->DelayedCall(engine::MakeTweenOwner(life_), RetryWait(retryRewaredAttempt), engine::TimeKind::Real,
                         [this] {
                             // Cleared first, or the load below would stop at its own guard.
                             retryPending_ = false;
                             LoadRewardedVideoAds();
                         });
}

void RewardedVideoAds::Answer(Pending pending, bool gotReward) {
    if (!pending.callback) return;
    // The id is checked first, so a show without an owner is not mistaken for one whose owner is
    // gone.
    if (pending.owner.id != nullptr && pending.owner.life.expired()) return;
    pending.callback(gotReward);
}

void RewardedVideoAds::ShowRewardedVideoAds(Callback callback, engine::TweenOwner owner) {
    if (!IsLoadedRewardedVideoAds()) {
        if (analytic_) analytic_->LogEvent("ADS_Reward_LoadFailed");
        Answer({std::move(callback), std::move(owner)}, false);
        return;
    }
    if (analytic_) analytic_->LogEvent("ADS_Reward_Showed");
    // The video is used by this show; a caller asking meanwhile finds none ready.
    isLoaded = false;
    // The show this one replaces will never hear from its video: it is told no reward now.
    if (std::optional<Pending> replaced =
            std::exchange(pending_, Pending{std::move(callback), std::move(owner)}))
        Answer(std::move(*replaced), false);
    // Clears an earlier show's mark before playing, since PlayVideo may report the reward before
    // it returns.
    isGotReward = false;
    PlayVideo();
}

void RewardedVideoAds::OnGetReward() {
    // A reward reported with no show waiting is ignored, so it cannot carry over to a later one.
    if (pending_) isGotReward = true;
}

void RewardedVideoAds::OnShowSuccessed() {
    if (!pending_) return;
    // Taken first, so a report arriving while the callback runs finds no show to answer.
    Pending pending = std::move(*pending_);
    pending_.reset();
    if (GameStatic::TEST_MODE) isGotReward = true;
    // Copied, because the callback may start a new show, which resets the member.
    const bool gotReward = isGotReward;
    Answer(std::move(pending), gotReward);
    LoadRewardedVideoAds();
    if (gotReward) {
        if (analytic_) analytic_->LogEvent("ADS_Reward_Success");
        signalBus_.Fire(SignalProgressAchievement(AchievementType::WatchVideo, 1, false));
    }
}

void RewardedVideoAds::OnShowFailed() {
    if (!pending_) return;
    Pending pending = std::move(*pending_);
    pending_.reset();
    if (analytic_) analytic_->LogEvent("ADS_Reward_Cancel");
    // A reward reported before the failure still reaches the caller.
    Answer(std::move(pending), isGotReward);
    LoadRewardedVideoAds();
}

}  // namespace game
