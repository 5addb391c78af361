#pragma once

#include <vector>

#include "game/core/SharedEnums.h"

namespace game {

// The rewards of one day of the cycle, and what is granted instead when none of them can be used.
struct DailyRewardItem {
    int idDay = 0;
    std::vector<RewardItem> reward;
    std::vector<RewardItem> replaceReward;
};

}  // namespace game
