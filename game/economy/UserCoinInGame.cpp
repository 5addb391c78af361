/*
 * Keeps two separate flows of coins. Pick-ups and enemy rewards end in AddCoin, which applies the
 * level's bonus and raises the level's totals without touching the balance. Coin grants arriving
 * as SignalChangeCurrency are passed on as a request to show them, and the balance is credited
 * only when the matching completion signal comes back. Initialize zeroes the totals and opens the
 * subscriptions that LateDispose closes.
 */
#include "game/economy/UserCoinInGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/BonusInGame.h"
#include "game/economy/CurrencyBalance.h"
#include "game/economy/ICoinTextEffects.h"

namespace game {

UserCoinInGame::UserCoinInGame(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()),
      bonusInGame_(container.TryResolve<BonusInGame>()),
      coinTexts_(container.TryResolve<ICoinTextEffects>()) {}

void UserCoinInGame::Initialize() {
    CoinCollect = 0;
    GoldCollect = 0;
    // Makes the next AddCoin read the bonus percentage anew.
    getBonus = false;
    percentCoinBonus = 0;
    signalBus_.Subscribe<SignalCollectCoinIngame>(this, &UserCoinInGame::OnCollectCoin);
    signalBus_.Subscribe<EnemyDie>(this, &UserCoinInGame::OnEnemyDie);
    signalBus_.Subscribe<SignalChangeCurrency>(this, &UserCoinInGame::Handler_ChangeCurrency);
    signalBus_.Subscribe<SignalStartGame>(this, &UserCoinInGame::Handler_StartGame);
}

void UserCoinInGame::LateDispose() {
    signalBus_.Unsubscribe<SignalCollectCoinIngame>(this, &UserCoinInGame::OnCollectCoin);
    signalBus_.Unsubscribe<EnemyDie>(this, &UserCoinInGame::OnEnemyDie);
    signalBus_.Unsubscribe<SignalChangeCurrency>(this, &UserCoinInGame::Handler_ChangeCurrency);
    signalBus_.Unsubscribe<SignalStartGame>(this, &UserCoinInGame::Handler_StartGame);
}

void UserCoinInGame::OnCollectCoin(const SignalCollectCoinIngame& signal) {
    if (signal.StateCoin != SignalCollectCoinIngame::State::Collected) return;
    AddCoin(signal.coin, signal.position);
    // Progress grows by one per pick-up, whatever the coin was worth; enemy rewards do not count
    // towards it here.
    signalBus_.Fire(SignalProgressAchievement(AchievementType::CollectCoin, 1, false));
}

void UserCoinInGame::OnEnemyDie(const EnemyDie& signal) {
    AddCoin(signal.Reward, signal.Position);
}

long long UserCoinInGame::WithBonus(int value, int percent) {
    // A negative percentage counts as 0, so a bonus never takes coins away.
    percent = std::clamp(percent, 0, BonusInGame::MAX_BONUS_COIN);
    if (percent == 0) return value;
    const long long product = static_cast<long long>(value) * percent;
    // The share is rounded in single precision, halves to the even neighbour: 50 % of 5 is 2.
    const float share = static_cast<float>(product) / 100.0f;
    // With 7 coins at 50 % the product is 350 and the share 3.5, which rounds to the even 4 and
    // gives 11.
    return value + static_cast<long long>(std::nearbyint(share));
}

void UserCoinInGame::AddCoin(int value, engine::Vector3 position) {
    if (!getBonus) {
        // Read once and kept, so all coins of the level get the same percentage even if the bonus
        // changes later.
        percentCoinBonus = bonusInGame_ ? bonusInGame_->BonusCoin : 0;
        getBonus = true;
    }
    const long long earned = WithBonus(value, percentCoinBonus);
    if (earned <= 0) return;
    // The floating text goes through the same Sum as the totals, so the wide amount becomes an int
    // by one rule in both places.
    const int shown = CurrencyBalance::Sum(0, earned);
    CoinCollect = CurrencyBalance::Sum(CoinCollect, earned);
    GoldCollect = CurrencyBalance::Sum(GoldCollect, 1);
    if (coinTexts_) coinTexts_->ShowCoinText(position, shown);
}

void UserCoinInGame::Handler_ChangeCurrency(const SignalChangeCurrency& signal) {
    if (signal.type != CurrencyType::Coin || signal.value <= 0) return;
    signalBus_.Fire(SignalStartGame(SignalStartGame::STATE::NeedShowBonusCoin, signal.value));
}

void UserCoinInGame::Handler_StartGame(const SignalStartGame& signal) {
    // The request fired by Handler_ChangeCurrency reaches this handler too and must not be
    // credited before it has been shown.
    if (signal.state != SignalStartGame::STATE::CompleteShowBonusCoin) return;
    CurrencyBalance::Credit(GameStatic::COIN, signal.value);
}

}  // namespace game
