#pragma once

#include "game/ui/menu/RewardedCurrency.h"

namespace game {

// Hearts for a video; not offered while hearts are unlimited.
class RewardedHeartButton : public RewardedCurrency {
  protected:
    void InitData() override;
    bool isNeedShow() override;
    bool Spend() override;
    std::string EventPrefix() const override { return "AW_Bonus2Heart"; }
};

}  // namespace game
