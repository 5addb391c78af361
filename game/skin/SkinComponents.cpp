/*
 * Adds the two skin components to a registry once, taking a registered SkinUIController as the
 * sign that both are in.
 */
#include "game/skin/SkinComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/skin/GetSkinController.h"
#include "game/skin/SkinUIController.h"

namespace game {

void RegisterSkinComponents(engine::ComponentRegistry& registry) {
    if (registry.IsRegistered("SkinUIController")) return;
    SkinUIController::Register(registry);
    GetSkinController::Register(registry);
}

}  // namespace game
