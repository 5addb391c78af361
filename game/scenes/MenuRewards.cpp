/*
 * Pays rewards and currency changes into the saved balances when the menu's signals ask for it.
 * Initialize subscribes the two handlers and LateDispose removes them; it has to run before the
 * object is destroyed, as they capture this.
 */
#include "game/scenes/MenuRewards.h"

#include <functional>

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"
#include "game/core/MenuSignals.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/CoinCurrency.h"
#include "game/economy/CurrencySetting.h"
#include "game/economy/HeartCurrency.h"
#include "game/economy/RewardHandler.h"

namespace game {

MenuRewards::MenuRewards(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()) {
    // Falls back to a default-constructed setting when the container has none.
    const auto* configured = container.TryResolve<CurrencySetting>();
    const CurrencySetting setting = configured ? *configured : CurrencySetting{};
    coins_ = std::make_unique<CoinCurrency>(setting);
    hearts_ = std::make_unique<HeartCurrency>(setting);
}

// Defined here because the header just forward-declares the currencies, and unique_ptr needs their
// full types to delete them.
MenuRewards::~MenuRewards() = default;

void MenuRewards::Initialize() {
    signalBus_.Subscribe<SignalReward>(
        this, std::function<void(const SignalReward&)>([this](const SignalReward& s) { OnReward(s); }));
    signalBus_.Subscribe<SignalChangeCurrency>(
        this, std::function<void(const SignalChangeCurrency&)>(
                  [this](const SignalChangeCurrency& s) { OnChangeCurrency(s); }));
}

void MenuRewards::LateDispose() {
    signalBus_.UnsubscribeAll(this);
}

void MenuRewards::OnReward(const SignalReward& signal) {
    RewardHandler::GetReward(signalBus_, signal.rewards, false, signal.sourceBonus);
    signalBus_.Fire<SignalMainMenuUpdateUI>();
}

void MenuRewards::OnChangeCurrency(const SignalChangeCurrency& signal) {
    // Any type other than Coin goes to the hearts, so a further currency would need its own
    // branch.
    if (signal.type == CurrencyType::Coin)
        coins_->Add(signal.value);
    else
        hearts_->Add(signal.value);
    // Fired after the balance has changed, so widgets that read it now see the new amount.
    signalBus_.Fire<SignalMainMenuUpdateUI>();
}

}  // namespace game
