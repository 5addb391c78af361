/*
 * Supplies the coin content of a TV item. The amount is read from the settings found at injection,
 * written on the child label in Start, and fired as a currency change when the base class handles
 * the ball's first touch.
 */
#include "game/pickups/ItemTVCoin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"
#include "game/economy/RewardedVideo.h"

namespace game {

void ItemTVCoin::Inject(engine::DiContainer& container) {
    ItemTVController::Inject(container);
    rewardedVideoSetting = container.TryResolve<RewardedVideo>();
}

void ItemTVCoin::Awake() {
    ItemTVController::Awake();
    type = Type::Coin;
    if (engine::GameObject* child = gameObject().FindChild(TEXT_NAME))
        if (auto* text = child->GetComponent<engine::TextRenderer>()) textBonus = {text, child->Life()};
}

int ItemTVCoin::ValueVideoCoin() const {
    // Label and payout both ask here; with no settings bound, the amount is that of a
    // default-constructed Setting.
    return rewardedVideoSetting ? rewardedVideoSetting->ValueVideoCoin()
                                : RewardedVideo::Setting{}.valueVideoCoin;
}

void ItemTVCoin::Start() {
    if (engine::TextRenderer* text = textBonus.Get()) text->SetText("+" + std::to_string(ValueVideoCoin()));
}

void ItemTVCoin::HandleResult() {
    if (signalBus) signalBus->Fire(SignalChangeCurrency(CurrencyType::Coin, ValueVideoCoin()));
}

}  // namespace game
