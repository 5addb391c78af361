/*
 * Passes its own kind name and an injectable angular drag to StartChain, which reads the drag
 * once, so Inject has to run before Start.
 */
#include "game/mechanisms/mover/ChainTeeController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"

namespace game {

void ChainTeeController::Register(engine::ComponentRegistry& registry) {
    std::string ChainTeeController::*prefab = &ChainTeeController::chainPrefabs;
    engine::Transform* ChainTeeController::*weight = &ChainTeeController::weight;
    registry.Register<ChainTeeController>("ChainTeeController")
        .Field("chainPrefabs", prefab)
        .Ref("weight", weight);
}

void ChainTeeController::Inject(engine::DiContainer& container) {
    // Without a configured Setting the existing one stays in force.
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void ChainTeeController::Start() {
    // The kind name is what error messages will call this element.
    StartChain("ChainTeeController", setting.angularDrag);
}

}  // namespace game
