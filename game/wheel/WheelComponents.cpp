/*
 * Registers the lucky wheel popup by name, and returns early when the registry already has that
 * name.
 */
#include "game/wheel/WheelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/wheel/LuckySpinUIController.h"

namespace game {

void RegisterWheelComponents(engine::ComponentRegistry& registry) {
    if (registry.IsRegistered("LuckySpinUIController")) return;
    LuckySpinUIController::Register(registry);
}

}  // namespace game
