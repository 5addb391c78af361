/*
 * Loads the heart balance on construction and leaves later changes to the rules of
 * CurrencyBalance.
 */
#include "game/economy/HeartCurrency.h"

#include "game/core/GameStatic.h"
#include "game/economy/CurrencyBalance.h"
#include "game/economy/CurrencySetting.h"

namespace game {

HeartCurrency::HeartCurrency(const CurrencySetting& setting) {
    Init(setting);
}

void HeartCurrency::Init(const CurrencySetting& setting) {
    // Setting the value read puts the start balance in place of an unusable stored one.
    GameStatic::HEART.Set(CurrencyBalance::ReadStored(GameStatic::HEART.key(), setting.startHeart));
}

bool HeartCurrency::Add(int value) {
    return CurrencyBalance::Add(GameStatic::HEART, value);
}

}  // namespace game
