/*
 * Registers the green bullet under its own name, with the inherited initialPoolSize as its one
 * template field.
 */
#include "game/mechanisms/gun/BulletGreen.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void BulletGreen::Register(engine::ComponentRegistry& registry) {
    registry.Register<BulletGreen>("BulletGreen")
        .Field("initialPoolSize", static_cast<int BulletGreen::*>(&PooledMonobehaviour::initialPoolSize));
}

}  // namespace game
