#include "game/economy/UserCoinInGame.h"

#include "engine/di/DiContainer.h"
#include "game/core/GameSignals.h"

namespace game {

UserCoinInGame::UserCoinInGame(engine::DiContainer& container)
    : signalBus_(container.Resolve<engine::SignalBus>()) {}

void UserCoinInGame::Initialize() {
    CoinCollect = 0;
    GoldCollect = 0;
    signalBus_.Subscribe<SignalCollectCoinIngame>(this, &UserCoinInGame::OnCollectCoin);
    signalBus_.Subscribe<EnemyDie>(this, &UserCoinInGame::OnEnemyDie);
}

void UserCoinInGame::LateDispose() {
    signalBus_.Unsubscribe<SignalCollectCoinIngame>(this, &UserCoinInGame::OnCollectCoin);
    signalBus_.Unsubscribe<EnemyDie>(this, &UserCoinInGame::OnEnemyDie);
}

void UserCoinInGame::OnCollectCoin(const SignalCollectCoinIngame& signal) {
    if (signal.StateCoin != SignalCollectCoinIngame::State::Collected) return;
    CoinCollect += signal.coin;
    GoldCollect += 1;
}

void UserCoinInGame::OnEnemyDie(const EnemyDie& signal) {
    if (signal.Reward <= 0) return;
    CoinCollect += signal.Reward;
    GoldCollect += 1;
}

}  // namespace game
