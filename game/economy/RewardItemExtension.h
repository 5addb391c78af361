#pragma once

#include <string>

#include "game/core/SharedEnums.h"

namespace game {

// The words that name a prize, as the reward screens show them (never the doubled amount).
class RewardItemExtension {
public:
    static std::string TextReward(const RewardItem& item);
};

}  // namespace game
