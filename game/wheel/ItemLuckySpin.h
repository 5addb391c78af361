#pragma once

#include <string>

#include "game/core/SharedEnums.h"

namespace game {

// One sector of the wheel: its odds in percent, its prize and the prize given instead when the
// player cannot use it (a skin owned, hearts while unlimited).
struct ItemLuckySpin {
    int id = 0;
    float percent = 0;
    RewardType rewardType = RewardType::Coin;
    float rewardValue = 0;
    RewardType replaceRewardType = RewardType::Coin;
    float replaceRewardValue = 0;
    // The figure name of a skin prize, filled when the sector is validated.
    std::string NameSkin;
};

}  // namespace game
