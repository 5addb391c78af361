/*
 * Registers both popups together, so finding SkinUIController in the registry is taken to mean
 * GetSkinController is there too.
 */
#include "game/ui/skin/SkinComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/skin/GetSkinController.h"
#include "game/ui/skin/SkinUIController.h"

namespace game {

void RegisterSkinComponents(engine::ComponentRegistry& registry) {
    if (registry.IsRegistered("SkinUIController")) return;
    SkinUIController::Register(registry);
    GetSkinController::Register(registry);
}

}  // namespace game
