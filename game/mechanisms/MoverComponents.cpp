#include "game/mechanisms/MoverComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/mechanisms/mover/AutoDoorVertical.h"
#include "game/mechanisms/mover/BarIronVertical.h"
#include "game/mechanisms/mover/BounceScifi.h"
#include "game/mechanisms/mover/ChainSemicircleController.h"
#include "game/mechanisms/mover/ChainTeeController.h"
#include "game/mechanisms/mover/ChainTriangleController.h"
#include "game/mechanisms/mover/ChainsController.h"
#include "game/mechanisms/mover/Pendulum.h"
#include "game/mechanisms/mover/PendulumColumn.h"
#include "game/mechanisms/mover/PlatformMoveVertical.h"
#include "game/mechanisms/mover/TerrainMove.h"
#include "game/mechanisms/mover/TreeMove.h"
#include "game/mechanisms/mover/WoodVerticalRotate.h"
#include "game/mechanisms/platform/BarrowInRope.h"
#include "game/mechanisms/platform/BarrowMoveController.h"
#include "game/mechanisms/platform/BodyBarrow.h"
#include "game/mechanisms/platform/DoubleWoodBarHorizontal.h"
#include "game/mechanisms/platform/Elevator.h"
#include "game/mechanisms/platform/ElevatorController.h"
#include "game/mechanisms/platform/TowBarRotate.h"
#include "game/mechanisms/platform/TrackController.h"
#include "game/mechanisms/platform/VinesController.h"
#include "game/mechanisms/platform/WoodBarHorizontal.h"
#include "game/mechanisms/platform/WoodBarVertical.h"
#include "game/mechanisms/platform/WoodIronChainRotate.h"
#include "game/mechanisms/water/Water2DEffects.h"
#include "game/mechanisms/water/Water2DRender.h"
#include "game/mechanisms/water/Water2DSetting.h"
#include "game/mechanisms/water/WaterArt.h"
#include "game/mechanisms/water/WaterSortingLayer.h"
#include "game/mechanisms/water/WaterSplash.h"

namespace game {

void RegisterMoverComponents(engine::ComponentRegistry& registry) {
    // Registered as a set: a registry that knows the first knows them all.
    if (registry.IsRegistered("AutoDoorVertical")) return;
    AutoDoorVertical::Register(registry);
    BarIronVertical::Register(registry);
    BounceScifi::Register(registry);
    ChainsController::Register(registry);
    ChainSemicircleController::Register(registry);
    ChainTeeController::Register(registry);
    ChainTriangleController::Register(registry);
    Pendulum::Register(registry);
    PendulumColumn::Register(registry);
    PlatformMoveVertical::Register(registry);
    TerrainMove::Register(registry);
    TreeMove::Register(registry);
    WoodVerticalRotate::Register(registry);
    ElevatorController::Register(registry);
    Elevator::Register(registry);
    WoodBarHorizontal::Register(registry);
    WoodBarVertical::Register(registry);
    DoubleWoodBarHorizontal::Register(registry);
    VinesController::Register(registry);
    TowBarRotate::Register(registry);
    WoodIronChainRotate::Register(registry);
    BarrowInRope::Register(registry);
    BarrowMoveController::Register(registry);
    TrackController::Register(registry);
    registry.Register<BodyBarrow>("BodyBarrow");
    Water2DSetting::Register(registry);
    Water2DEffects::Register(registry);
    Water2DRender::Register(registry);
    WaterSortingLayer::Register(registry);
    WaterSplash::Register(registry);
    WaterArt::Register(registry);
}

}  // namespace game
