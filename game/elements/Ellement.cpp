/*
 * Registers the marker component by name, with no settable fields.
 */
#include "game/elements/Ellement.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void Ellement::Register(engine::ComponentRegistry& registry) {
    registry.Register<Ellement>("Ellement");
}

}  // namespace game
