#pragma once

#include <vector>

#include "game/core/SharedEnums.h"

namespace engine {
class SignalBus;
}

namespace game {

// Grants prizes: each item becomes the signal or profile change that applies it. Keeps no state.
class RewardHandler {
public:
    static constexpr float MAX_BONUS_COIN_SPINWHEEL = 5;
    static constexpr float MAX_BONUS_COIN_DAILY = 4;

    // `isX2` doubles coins, hearts and tickets and adds one to a coin multiplier; skins come once.
    static void GetReward(engine::SignalBus& signalBus, const std::vector<RewardItem>& items, bool isX2,
                          CoinRewardSource sourceBonus);
};

}  // namespace game
