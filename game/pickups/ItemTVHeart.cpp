/*
 * Supplies the heart content of a TV item. Inject finds the settings, Awake keeps a handle to the
 * child label, Start writes the amount there, and HandleResult fires it as a currency change once
 * the base class accepts a touch.
 */
#include "game/pickups/ItemTVHeart.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"
#include "game/economy/RewardedVideo.h"

namespace game {

void ItemTVHeart::Inject(engine::DiContainer& container) {
    ItemTVController::Inject(container);
    rewardedVideoSetting = container.TryResolve<RewardedVideo>();
}

void ItemTVHeart::Awake() {
    ItemTVController::Awake();
    type = Type::Heart;
    if (engine::GameObject* child = gameObject().FindChild(TEXT_NAME))
        if (auto* text = child->GetComponent<engine::TextRenderer>()) textBonus = {text, child->Life()};
}

int ItemTVHeart::ValueVideoHeart() const {
    // Works without bound settings too: the default-constructed Setting then provides the amount
    // for label and grant.
    return rewardedVideoSetting ? rewardedVideoSetting->ValueVideoHeart()
                                : RewardedVideo::Setting{}.valueVideoHeart;
}

void ItemTVHeart::Start() {
    if (engine::TextRenderer* text = textBonus.Get()) text->SetText(std::to_string(ValueVideoHeart()));
}

void ItemTVHeart::HandleResult() {
    if (signalBus) signalBus->Fire(SignalChangeCurrency(CurrencyType::Heart, ValueVideoHeart()));
}

}  // namespace game
