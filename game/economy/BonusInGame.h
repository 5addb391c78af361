#pragma once

#include "game/economy/LevelBonusSetting.h"

namespace engine {
class DiContainer;
}

namespace game {

// The bonuses of the level being played, worked out again at every level start: extra coins in
// percent on every pick-up and enemy reward, bonus hearts, free revival and free TV items.
class BonusInGame {
  public:
    // The most extra coins a level can give, in percent: the multipliers are capped where they are
    // won, so only a damaged profile or setting reaches this.
    static constexpr int MAX_BONUS_COIN = 1000;

    BonusInGame() = default;
    explicit BonusInGame(engine::DiContainer& container);

    // Called by the level controller when a level is created, before its objects are built.
    void StartGame();
    void CalculateReward();

    int BonusCoin = 0;
    int BonusHeart = 0;
    bool BonusFreeRevive = false;
    bool BonusFreeTV = false;
    LevelBonusSetting setting;
    int startGameCount = 0;

    // (multiplier - 1) x 100 truncated, for a multiplier above 1; 0 otherwise. Worked out in single
    // precision and limited to MAX_BONUS_COIN before it becomes an int, so a huge or infinite stored
    // multiplier cannot overflow the conversion.
    static int PercentOf(float multiplier);
};

}  // namespace game
