/*
 * Answers the base controller's questions about reward, damage and wake distance from the square's
 * own copy of its settings.
 */
#pragma once

#include "game/enemy/EnemyController.h"
#include "game/enemy/SquareEnemySettings.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The rolling square: patrols between where it stands and its "TargetMove" marker.
class SquareEnemy : public EnemyController {
  public:
    static void Register(engine::ComponentRegistry& registry);

    // Holds the struct's defaults until Contructor replaces them, so until then the getters below
    // answer 1, 1 and 11.
    SquareEnemySettings setting;

    void Contructor(const SquareEnemySettings& setting, engine::SignalBus* signalBus);
    void Inject(engine::DiContainer& container) override;

    int Reward() const override { return setting.reward; }
    int Dame() const override { return setting.dame; }
    float AwakeDistance() const override { return setting.distanceAwake; }
    void SetUp() override { EnemyController::SetUp(); }
};

}  // namespace game
