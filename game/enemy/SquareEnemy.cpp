/*
 * Gives the square its tuning and signal bus from the container, after the base class has taken
 * its own injections.
 */
#include "game/enemy/SquareEnemy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace game {

void SquareEnemy::Register(engine::ComponentRegistry& registry) {
    registry.Register<SquareEnemy>("SquareEnemy").Field<bool>("enableMove", &EnemyController::enableMove);
}

void SquareEnemy::Contructor(const SquareEnemySettings& setting_, engine::SignalBus* signalBus_) {
    setting = setting_;
    signalBus = signalBus_;
    ballLayer = BALL_LAYER_MASK;
}

void SquareEnemy::Inject(engine::DiContainer& container) {
    EnemyController::Inject(container);
    const SquareEnemySettings* configured = container.TryResolve<SquareEnemySettings>();
    // With no settings bound, the struct's defaults stand, such as reward 1 and wake distance 11.
    // The bus is only tried for, too.
    Contructor(configured ? *configured : SquareEnemySettings{}, container.TryResolve<engine::SignalBus>());
}
}  // namespace game
