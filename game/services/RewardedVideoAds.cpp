#include "game/services/RewardedVideoAds.h"

#include <utility>

#include "engine/di/DiContainer.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/services/IAnalytic.h"

namespace game {

RewardedVideoAds::RewardedVideoAds(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()), analytic_(container.TryResolve<IAnalytic>()) {}

void RewardedVideoAds::Answer(Pending pending, bool gotReward) {
    if (!pending.callback) return;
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
    // The show this one replaces will never hear from its video: it is told no reward now.
    if (std::optional<Pending> replaced =
            std::exchange(pending_, Pending{std::move(callback), std::move(owner)}))
        Answer(std::move(*replaced), false);
    isGotReward = false;
    PlayVideo();
}

void RewardedVideoAds::OnGetReward() {
    if (pending_) isGotReward = true;
}

void RewardedVideoAds::OnShowSuccessed() {
    if (!pending_) return;
    // Taken first, so a report arriving while the callback runs finds no show to answer.
    Pending pending = std::move(*pending_);
    pending_.reset();
    if (GameStatic::TEST_MODE) isGotReward = true;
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
    Answer(std::move(pending), isGotReward);
    LoadRewardedVideoAds();
}

}  // namespace game
