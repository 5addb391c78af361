/*
 * Applies a list of prizes in order: coins, hearts and skins go out as signals, while coin
 * multipliers and free spins change GameStatic directly.
 */
#include "game/economy/RewardHandler.h"

#include "engine/di/SignalBus.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"

namespace game {

void RewardHandler::GetReward(engine::SignalBus& signalBus, const std::vector<RewardItem>& items, bool isX2,
                              CoinRewardSource sourceBonus) {
    const float factor = isX2 ? 2.0f : 1.0f;
    for (const RewardItem& item : items) {
        // Doubled before the fraction is cut off, so 2.5 gives 5 with `isX2` and 2 without.
        const int amount = static_cast<int>(factor * item.value);
        switch (item.type) {
            case RewardType::Coin:
                signalBus.Fire(SignalChangeCurrency(CurrencyType::Coin, amount));
                break;
            case RewardType::Heart:
                signalBus.Fire(SignalChangeCurrency(CurrencyType::Heart, amount));
                break;
            case RewardType::Skin:
                // Here the value names a ball, not an amount, so it must not be doubled: 3 would
                // unlock ball 6.
                signalBus.Fire(SignalUnlockBall(static_cast<int>(item.value), false));
                break;
            case RewardType::BonusCoin: {
                const float multiplier = isX2 ? item.value + 1 : item.value;
                // A multiplier from any source other than the wheel or the daily reward changes
                // nothing.
                if (sourceBonus == CoinRewardSource::SpinWheel) {
                    // Wheel wins add up by their part above 1: holding 2 and winning 1.5 gives
                    // 2.5, up to the cap.
                    float bonus = GameStatic::BONUS_COIN_SPINWHEEL > 1
                                      ? GameStatic::BONUS_COIN_SPINWHEEL + (multiplier - 1)
                                      : multiplier;
                    if (bonus > MAX_BONUS_COIN_SPINWHEEL) bonus = MAX_BONUS_COIN_SPINWHEEL;
                    GameStatic::BONUS_COIN_SPINWHEEL = bonus;
                } else if (sourceBonus == CoinRewardSource::DailyReward) {
                    // A daily multiplier replaces the one held instead of adding to it.
                    GameStatic::BONUS_COIN_DAILY =
                        multiplier > MAX_BONUS_COIN_DAILY ? MAX_BONUS_COIN_DAILY : multiplier;
                }
                break;
            }
            case RewardType::BonusSpin:
                GameStatic::FREE_SPIN += amount;
                break;
        }
    }
}

}  // namespace game
