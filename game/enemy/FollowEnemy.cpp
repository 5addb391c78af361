/*
 * Gives the follower its tuning and signal bus from the container, after the base class has taken
 * its own injections.
 */
#include "game/enemy/FollowEnemy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace game {

void FollowEnemy::Register(engine::ComponentRegistry& registry) {
    registry.Register<FollowEnemy>("FollowEnemy").Field<bool>("enableMove", &EnemyController::enableMove);
}

void FollowEnemy::Contructor(const FollowEnemySettings& setting_, engine::SignalBus* signalBus_) {
    setting = setting_;
    signalBus = signalBus_;
    ballLayer = BALL_LAYER_MASK;
}

void FollowEnemy::Inject(engine::DiContainer& container) {
    EnemyController::Inject(container);
    const FollowEnemySettings* configured = container.TryResolve<FollowEnemySettings>();
    // With no settings bound, the struct's defaults stand, such as reward 2 and wake distance 11.
    // The bus is only tried for, too.
    Contructor(configured ? *configured : FollowEnemySettings{}, container.TryResolve<engine::SignalBus>());
}
}  // namespace game
