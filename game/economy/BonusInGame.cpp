/*
 * Works out a level's bonuses from two stored multipliers and the container's setting, overwriting
 * the previous level's results.
 */
#include "game/economy/BonusInGame.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "game/core/GameStatic.h"

namespace game {

BonusInGame::BonusInGame(engine::DiContainer& container) {
    if (const auto* configured = container.TryResolve<LevelBonusSetting>()) setting = *configured;
}

void BonusInGame::StartGame() {
    ++startGameCount;
    CalculateReward();
}

int BonusInGame::PercentOf(float multiplier) {
    // Not a number fails this test too.
    if (!(multiplier > 1.0f)) return 0;
    const float percent = (multiplier - 1.0f) * 100.0f;
    // Limited before the cast, since converting an out-of-range float to int is undefined.
    if (!(percent < static_cast<float>(MAX_BONUS_COIN))) return MAX_BONUS_COIN;
    return static_cast<int>(percent);
}

void BonusInGame::CalculateReward() {
    long long percent = 0;
    percent += PercentOf(GameStatic::BONUS_COIN_DAILY.Get());
    percent += PercentOf(GameStatic::BONUS_COIN_SPINWHEEL.Get());
    percent += setting.percentCoinAdd;
    // Multipliers 1.5 and 1.25 with a setting of 10 give 50 + 25 + 10 = 85. A negative sum becomes
    // 0.
    BonusCoin = static_cast<int>(std::clamp<long long>(percent, 0, MAX_BONUS_COIN));
    BonusHeart = std::max(0, setting.numberHeartAdd);
    BonusFreeRevive = true;
    BonusFreeTV = true;
}

}  // namespace game
