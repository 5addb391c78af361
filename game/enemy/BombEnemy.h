#pragma once

#include "game/enemy/BombEnemySettings.h"
#include "game/enemy/EnemyController.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class BombEnemyExplosive;

// The bomb: runs at the ball, and its fuse (BombEnemyExplosive) blows it up near the ball.
class BombEnemy : public EnemyController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    BombEnemySettings setting;

    void Contructor(const BombEnemySettings& setting, engine::SignalBus* signalBus);
    void Inject(engine::DiContainer& container) override;

    int Reward() const override { return setting.reward; }
    int Dame() const override { return setting.dame; }
    float AwakeDistance() const override { return setting.distanceAwake; }
    void SetUp() override { EnemyController::SetUp(); }
    // A killed bomb never blows up: its fuse goes out before the reward is paid.
    void OnEnterDie() override;
};

}  // namespace game
