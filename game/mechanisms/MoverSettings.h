#pragma once

#include "game/mechanisms/mover/AutoDoorVertical.h"
#include "game/mechanisms/mover/BarIronVertical.h"
#include "game/mechanisms/mover/ChainSemicircleController.h"
#include "game/mechanisms/mover/ChainTeeController.h"
#include "game/mechanisms/mover/ChainTriangleController.h"
#include "game/mechanisms/mover/Mushroom.h"
#include "game/mechanisms/mover/Pendulum.h"
#include "game/mechanisms/mover/PlatformMoveVertical.h"
#include "game/mechanisms/mover/TerrainMove.h"
#include "game/mechanisms/mover/TreeMove.h"
#include "game/mechanisms/mover/WoodVerticalRotate.h"
#include "game/mechanisms/platform/BarrowMoveController.h"

namespace engine {
class DiContainer;
}

namespace game {

class SettingsFile;

// The element records of the game settings (elementSetting) that the self-moving elements, the
// chains and the rope cart read. Speeds and times of travel must be above 0: a record with a bad
// field keeps its defaults and the file names the field.
struct MoverSettings {
    AutoDoorVertical::Setting autoDoorVertical;
    BarIronVertical::Setting barIronVerticalSetting;
    PlatformMoveVertical::Setting platform;
    TerrainMove::Setting terrainMove;
    TreeMove::Setting treeMove;
    WoodVerticalRotate::Setting verticalRotate;
    Mushroom::Settings mushroom;
    Pendulum::Setting pendulum;
    ChainSemicircleController::Setting chainSemicircle;
    ChainTeeController::Setting chainTee;
    ChainTriangleController::Setting chainTriangle;
    BarrowMoveController::Setting barrowMoveSetting;

    static void Read(SettingsFile& file, MoverSettings& out);
    void Bind(engine::DiContainer& container) const;
};

}  // namespace game
