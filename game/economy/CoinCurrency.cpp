/*
 * Keeps the coin balance in GameStatic::COIN rather than in the object, leaving the arithmetic to
 * CurrencyBalance; constructing one already reloads the stored balance through Init.
 */
#include "game/economy/CoinCurrency.h"

#include "game/core/GameStatic.h"
#include "game/economy/CurrencyBalance.h"
#include "game/economy/CurrencySetting.h"

namespace game {

CoinCurrency::CoinCurrency(const CurrencySetting& setting) {
    Init(setting);
}

void CoinCurrency::Init(const CurrencySetting& setting) {
    GameStatic::COIN.Set(CurrencyBalance::ReadStored(GameStatic::COIN.key(), setting.startCoin));
}

bool CoinCurrency::Add(int value) {
    return CurrencyBalance::Add(GameStatic::COIN, value);
}

}  // namespace game
