#pragma once

#include "game/daily/DailyRewardItem.h"

namespace game {

// Which rewards the player can use now: a skin already owned, or hearts while they are unlimited, cannot.
struct ValidateDailyRewardItem {
    static bool IsValidate(const RewardItem& rewardItem);
    // The usable rewards of the day in order, or its replacement when none is usable.
    static DailyRewardItem Validate(const DailyRewardItem& item);
};

}  // namespace game
