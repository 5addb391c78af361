/*
 * Supplies the coin side of the rewarded video button: the amount, the remaining budget and the
 * spending of one view. Stars reported by the game state signal raise a static bonus, which
 * InitData adds to the configured amount at the next refresh.
 */
#include "game/ui/menu/RewardedCoinButton.h"

#include <functional>

#include "engine/di/SignalBus.h"
#include "game/core/MenuSignals.h"
#include "game/economy/RewardedVideo.h"

namespace game {

void RewardedCoinButton::Inject(engine::DiContainer& container) {
    RewardedCurrency::Inject(container);
    // The base call above fills in signalBus, so it must come first.
    if (signalBus == nullptr || !signalBus->IsDeclared<SignalChangeStateGame>()) return;
    // A second receiver token: the base's subscriptions go with UnsubscribeAll(this).
    signalBus->Subscribe<SignalChangeStateGame>(
        &listening_, std::function<void(const SignalChangeStateGame&)>(
                         [this](const SignalChangeStateGame& s) { OnChangeStateGame(s); }));
    listening_ = true;
}

void RewardedCoinButton::OnDestroy() {
    if (listening_ && signalBus != nullptr) signalBus->UnsubscribeAll(&listening_);
    RewardedCurrency::OnDestroy();
}

void RewardedCoinButton::OnChangeStateGame(const SignalChangeStateGame& signal) {
    // Adds up over signals: after 3 stars and then 2 the bonus is 500, and a configured 200 is
    // offered as 700.
    if (signal.star != 0) AdditionValue += signal.star * 100;
}

void RewardedCoinButton::InitData() {
    type = CurrencyType::Coin;
    value = (rewardedVideoSetting != nullptr ? rewardedVideoSetting->ValueVideoCoin() : 0) + AdditionValue;
}

bool RewardedCoinButton::isNeedShow() {
    return rewardedVideoSetting != nullptr && rewardedVideoSetting->CurrentVideoCoin() > 0;
}

bool RewardedCoinButton::Spend() {
    return rewardedVideoSetting != nullptr && rewardedVideoSetting->ViewCompleteAdsCoin();
}

}  // namespace game
