#pragma once

#include "game/economy/Currency.h"

namespace game {

// The heart balance (GameStatic::HEART), the player's lives.
class HeartCurrency : public Currency {
  public:
    explicit HeartCurrency(const CurrencySetting& setting);
    void Init(const CurrencySetting& setting) override;
    bool Add(int value) override;
};

}  // namespace game
