/*
 * Sets up a chain whose angular drag comes from an optional Setting; the base class's StartChain
 * does the building, so Inject has to run before Start.
 */
#include "game/mechanisms/mover/ChainSemicircleController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"

namespace game {

void ChainSemicircleController::Register(engine::ComponentRegistry& registry) {
    // The address of an inherited member has the base class's pointer type; these locals convert
    // it to this class's type.
    std::string ChainSemicircleController::*prefab = &ChainSemicircleController::chainPrefabs;
    engine::Transform* ChainSemicircleController::*weight = &ChainSemicircleController::weight;
    registry.Register<ChainSemicircleController>("ChainSemicircleController")
        .Field("chainPrefabs", prefab)
        .Ref("weight", weight);
}

void ChainSemicircleController::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void ChainSemicircleController::Start() {
    StartChain("ChainSemicircleController", setting.angularDrag);
}

}  // namespace game
