#pragma once

#include "game/economy/Currency.h"

namespace game {

// The coin balance (GameStatic::COIN).
class CoinCurrency : public Currency {
  public:
    explicit CoinCurrency(const CurrencySetting& setting);
    void Init(const CurrencySetting& setting) override;
    bool Add(int value) override;
};

}  // namespace game
