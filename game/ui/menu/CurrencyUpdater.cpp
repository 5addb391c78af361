/*
 * Writes the stored coin and heart balances into two labels, at once on start and animated on each
 * SignalMainMenuUpdateUI. The signal's content is not used: Show reads GameStatic afresh, so a
 * balance must be stored before the signal is fired.
 */
#include "game/ui/menu/CurrencyUpdater.h"

#include <functional>

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameStatic.h"
#include "game/core/MenuSignals.h"
#include "game/economy/CurrencyTextUI.h"

namespace game {

void CurrencyUpdater::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
}

void CurrencyUpdater::Start() {
    Show(false);
    if (signalBus == nullptr || !signalBus->IsDeclared<SignalMainMenuUpdateUI>()) return;
    signalBus->Subscribe<SignalMainMenuUpdateUI>(this,
                                                 std::function<void(const SignalMainMenuUpdateUI&)>(
                                                     [this](const SignalMainMenuUpdateUI&) { Show(true); }));
    subscribed_ = true;
}

void CurrencyUpdater::OnDestroy() {
    if (subscribed_ && signalBus != nullptr) signalBus->UnsubscribeAll(this);
}

void CurrencyUpdater::Show(bool animated) {
    if (CurrencyTextUI* coins = coinTextUI.Get()) coins->ShowText(GameStatic::COIN.Get(), animated);
    // Unlimited hearts take precedence over the number. The flag is read on each update, so the
    // label follows when it changes.
    if (CurrencyTextUI* hearts = heartTextUI.Get()) {
        if (GameStatic::IS_UNLIMITED_HEART.Get())
            hearts->ShowTextUnlimited();
        else
            hearts->ShowText(GameStatic::HEART.Get(), animated);
    }
}

}  // namespace game
