/*
 * Turns a prize into its display text, choosing the wording by type and cutting the value to a
 * whole number except for multipliers.
 */
#include "game/economy/RewardItemExtension.h"

#include <cstdio>

namespace game {

std::string RewardItemExtension::TextReward(const RewardItem& item) {
    const int whole = static_cast<int>(item.value);
    switch (item.type) {
        case RewardType::Coin:
            return std::to_string(whole) + " Coins";
        case RewardType::Heart:
            return std::to_string(whole) + " Lives";
        case RewardType::Skin:
            return "Skin";
        case RewardType::BonusCoin: {
            char text[32];
            // One decimal is kept even for whole numbers, so 2 reads "X2.0 Coin Next Match".
            std::snprintf(text, sizeof text, "%.1f", static_cast<double>(item.value));
            return "X" + std::string(text) + " Coin Next Match";
        }
        case RewardType::BonusSpin:
            return std::to_string(whole) + " ticket SpinWheel";
    }
    // Reached when the type matches no case; the text is then empty.
    return {};
}

}  // namespace game
