/*
 * Feeds the shared enemy state machine with the bomb's settings and signal bus, and puts out the
 * fuse on the same object when the bomb is killed.
 */
#include "game/enemy/BombEnemy.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/enemy/BombEnemyExplosive.h"

namespace game {

void BombEnemy::Register(engine::ComponentRegistry& registry) {
    registry.Register<BombEnemy>("BombEnemy").Field<bool>("enableMove", &EnemyController::enableMove);
}

void BombEnemy::Contructor(const BombEnemySettings& setting_, engine::SignalBus* signalBus_) {
    setting = setting_;
    signalBus = signalBus_;
    ballLayer = BALL_LAYER_MASK;
}

void BombEnemy::Inject(engine::DiContainer& container) {
    EnemyController::Inject(container);
    const BombEnemySettings* configured = container.TryResolve<BombEnemySettings>();
    // Without bomb settings in the container the struct's defaults apply, such as a reward of 3
    // and a wake distance of 10.
    Contructor(configured ? *configured : BombEnemySettings{}, container.TryResolve<engine::SignalBus>());
}

void BombEnemy::OnEnterDie() {
    if (auto* explosive = gameObject().GetComponent<BombEnemyExplosive>()) explosive->Defuse();
}
}  // namespace game
