#pragma once

#include "engine/di/Lifecycle.h"

namespace engine {
class DiContainer;
class SignalBus;
}  // namespace engine

namespace game {

struct SignalCollectCoinIngame;
struct EnemyDie;

// The counting the level controller needs: coins earned in the level and the number of
// pick-ups. The text effects, currency changes and start-game hearts come with the coin work.
class UserCoinInGame : public engine::IInitializable, public engine::ILateDisposable {
public:
    explicit UserCoinInGame(engine::DiContainer& container);
    void Initialize() override;
    void LateDispose() override;

    int CoinCollect = 0;
    int GoldCollect = 0;

    void OnCollectCoin(const SignalCollectCoinIngame& signal);
    void OnEnemyDie(const EnemyDie& signal);

private:
    engine::SignalBus& signalBus_;
};

}  // namespace game
