#pragma once

#include "game/enemy/EnemyController.h"
#include "game/enemy/FollowEnemySettings.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The follower: runs at the ball and hops over what stands in its way when the ball is higher.
class FollowEnemy : public EnemyController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    FollowEnemySettings setting;

    void Contructor(const FollowEnemySettings& setting, engine::SignalBus* signalBus);
    void Inject(engine::DiContainer& container) override;

    int Reward() const override { return setting.reward; }
    int Dame() const override { return setting.dame; }
    float AwakeDistance() const override { return setting.distanceAwake; }
    void SetUp() override { EnemyController::SetUp(); }
};

}  // namespace game
