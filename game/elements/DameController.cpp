/*
 * Registers the damage component and binds its number to the template key "dame".
 */
#include "game/elements/DameController.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void DameController::Register(engine::ComponentRegistry& registry) {
    registry.Register<DameController>("DameController").Field("dame", &DameController::dame);
}

}  // namespace game
