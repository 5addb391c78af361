/*
 * Listens for won games while enabled and plays a timed coin display for each win that brought
 * coins. The signal handler stores the amount and starts a routine, which shows the effects, fires
 * the currency change and then clears up. The showing flag tells the handler whether a previous
 * run has to be stopped first.
 */
#include "game/ui/menu/UIShowRewardFromInGame.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/MenuSignals.h"

namespace game {

void UIShowRewardFromInGame::Inject(engine::DiContainer& container) {
    signalBus = container.TryResolve<engine::SignalBus>();
}

void UIShowRewardFromInGame::Awake() {
    HideAll();
}

void UIShowRewardFromInGame::OnEnable() {
    if (signalBus == nullptr || !signalBus->IsDeclared<SignalChangeStateGame>()) return;
    signalBus->Subscribe<SignalChangeStateGame>(
        this, std::function<void(const SignalChangeStateGame&)>(
                  [this](const SignalChangeStateGame& s) { OnChangeStateGame(s); }));
    subscribed_ = true;
}

void UIShowRewardFromInGame::OnDisable() {
    // Paired with OnEnable, so enabling the object again does not leave two subscriptions.
    if (subscribed_ && signalBus != nullptr) signalBus->UnsubscribeAll(this);
    subscribed_ = false;
    showing_ = false;
}

void UIShowRewardFromInGame::HideAll() {
    if (objCoinEff != nullptr) objCoinEff->SetActive(false);
    if (particleWin != nullptr) particleWin->SetActive(false);
}

void UIShowRewardFromInGame::OnChangeStateGame(const SignalChangeStateGame& signal) {
    // Other states, and wins with zero or negative coins, leave the display as it is.
    if (signal.state != GameStatic::STATEGAME::Win || signal.coin <= 0) return;
    numberCoin = signal.coin;
    if (engine::Text* text = txtNumberCoin.Get()) text->SetText("+ " + std::to_string(numberCoin));
    if (showing_) {
        // The amount not yet credited is dropped with the display it belonged to.
        StopAllRoutines();
        // The stopped routine can no longer switch its effects off, so that is done here before
        // the new run switches them on.
        HideAll();
    }
    StartRoutine(Display());
}

engine::Routine UIShowRewardFromInGame::Display() {
    showing_ = true;
    if (objCoinEff != nullptr) objCoinEff->SetActive(true);
    if (particleWin != nullptr) particleWin->SetActive(true);
    co_await engine::WaitSeconds(CREDIT_AFTER);
    // The credit is sent from here and not from the handler, so it comes 1.5 s after the start.
    if (signalBus != nullptr) signalBus->Fire(SignalChangeCurrency(CurrencyType::Coin, numberCoin));
    if (objCoinEff != nullptr) objCoinEff->SetActive(false);
    // The burst outlasts the coin effect: 1.5 s plus 8.5 s, so it ends 10 s after the start.
    co_await engine::WaitSeconds(PARTICLES_FOR);
    if (particleWin != nullptr) particleWin->SetActive(false);
    showing_ = false;
}

}  // namespace game
