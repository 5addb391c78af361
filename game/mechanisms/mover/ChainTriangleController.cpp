/*
 * Starts a chain with this class's kind name and angular drag; a Setting found in the container
 * replaces the defaults, and must do so before Start reads it.
 */
#include "game/mechanisms/mover/ChainTriangleController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"

namespace game {

void ChainTriangleController::Register(engine::ComponentRegistry& registry) {
    std::string ChainTriangleController::*prefab = &ChainTriangleController::chainPrefabs;
    engine::Transform* ChainTriangleController::*weight = &ChainTriangleController::weight;
    registry.Register<ChainTriangleController>("ChainTriangleController")
        .Field("chainPrefabs", prefab)
        .Ref("weight", weight);
}

void ChainTriangleController::Inject(engine::DiContainer& container) {
    // The Setting is copied, so later changes to the container's object do not reach this chain.
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void ChainTriangleController::Start() {
    StartChain("ChainTriangleController", setting.angularDrag);
}

}  // namespace game
