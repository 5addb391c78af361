/*
 * Makes the bomb's on-screen flag component available under its registered name.
 */
#include "game/enemy/BombRender.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void BombRender::Register(engine::ComponentRegistry& registry) {
    registry.Register<BombRender>("BombRender");
}

}  // namespace game
