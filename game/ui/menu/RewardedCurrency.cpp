/*
 * Runs a button that trades a watched video for currency, leaving the amount, the budget and the
 * event names to its subclasses. Refresh asks the subclass for the value and shows or hides the
 * button. A tap goes through the ad service, whose result comes back in a callback that spends one
 * view, fires the reward signal and refreshes again. The services are resolved as optional, and
 * each use checks for null.
 */
#include "game/ui/menu/RewardedCurrency.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/MenuSignals.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/RewardedVideo.h"
#include "game/services/IAnalytic.h"
#include "game/services/IRewardedVideoAds.h"

namespace game {

void RewardedCurrency::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
    rewardedVideoSetting = container.TryResolve<RewardedVideo>();
    rewardedAds = container.TryResolve<IRewardedVideoAds>();
    analytic = container.TryResolve<IAnalytic>();
}

void RewardedCurrency::Awake() {
    // Only the first text found is taken, and it is held through a handle tied to its object's
    // life.
    for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>(true)) {
        txtReward = {text, text->gameObject().Life()};
        break;
    }
    button_ = gameObject().GetComponent<engine::Button>();
    if (button_ != nullptr) listener_ = button_->onClick.AddListener([this] { OnClick(); });
}

void RewardedCurrency::OnDestroy() {
    if (button_ != nullptr) button_->onClick.RemoveListener(listener_);
    if (subscribed_ && signalBus != nullptr) signalBus->UnsubscribeAll(this);
}

void RewardedCurrency::Start() {
    Refresh();
}

void RewardedCurrency::OnEnable() {
    // OnEnable can run many times, so the flag keeps it to one subscription. That subscription
    // lasts until OnDestroy, which lets a disabled button still follow menu updates.
    if (subscribed_ || signalBus == nullptr || !signalBus->IsDeclared<SignalMainMenuUpdateUI>()) return;
    signalBus->Subscribe<SignalMainMenuUpdateUI>(this,
                                                 std::function<void(const SignalMainMenuUpdateUI&)>(
                                                     [this](const SignalMainMenuUpdateUI&) { Refresh(); }));
    subscribed_ = true;
}

void RewardedCurrency::Refresh() {
    // Must run before the label is written, because it sets the value shown there.
    InitData();
    const bool show = isNeedShow();
    if (show) {
        if (engine::Text* text = txtReward.Get()) text->SetText("+" + std::to_string(value));
    }
    // The picture and the press go; the object stays, so it hears the next update.
    if (button_ != nullptr) button_->interactable = show;
    for (engine::Component* part : gameObject().GetComponentsInChildren<engine::Graphic>(true))
        part->SetEnabled(show);
}

void RewardedCurrency::OnClick() {
    // The budget may have changed since the last refresh, so it is checked again at the tap.
    if (!isNeedShow()) return;
    const std::string prefix = EventPrefix();
    if (rewardedAds == nullptr || !rewardedAds->IsLoadedRewardedVideoAds()) {
        if (analytic != nullptr) analytic->LogEvent(prefix + "_LoadFail");
        if (signalBus != nullptr) signalBus->Fire(DataMessage("Video Ads are unavailable at the moment!"));
        return;
    }
    rewardedAds->ShowRewardedVideoAds(
        [this, prefix](bool gotReward) {
            if (!gotReward) {
                if (analytic != nullptr) analytic->LogEvent(prefix + "_Cancel");
                return;
            }
            // The reward goes out before Refresh, because Refresh recomputes value; the player
            // gets the amount worked out for the label.
            CompleteAds();
            Refresh();
            if (analytic != nullptr) analytic->LogEvent(prefix + "_Success");
        },
        Owner());
}

void RewardedCurrency::CompleteAds() {
    // No view left to spend means no reward signal, even though the video was watched.
    if (!Spend()) return;
    const RewardType kind = type == CurrencyType::Heart ? RewardType::Heart : RewardType::Coin;
    if (signalBus != nullptr)
        signalBus->Fire(
            SignalReward({RewardItem{kind, static_cast<float>(value)}}, false, CoinRewardSource::None));
}

}  // namespace game
