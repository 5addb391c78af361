#pragma once

#include <string_view>

#include "game/core/SharedEnums.h"

namespace game {

// The names the catalogues' text-line and JSON forms give reward kinds ("Coin", "Heart", "Skin",
// "BonusCoin", "BonusSpin").
struct RewardTypeName {
    static bool Parse(std::string_view name, RewardType& out);
    static const char* Name(RewardType type);
};

}  // namespace game
