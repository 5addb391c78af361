/*
 * Enters the level's component types in the registry that the caller hands over, so that objects
 * can later be built from their names.
 */
#include "game/level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/LoadingOutInGame.h"
#include "game/level/ZoomOutOverlay.h"
#include "game/level/CheckPointController.h"
#include "game/level/CheckPointDataBiding.h"
#include "game/level/FinishLevel.h"
#include "game/level/StartLevel.h"

namespace game {

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    // Each string is the key that level data must use, so changing one here cuts off data written
    // with the old name.
    registry.RegisterOnce<StartLevel>("StartLevel");
    registry.RegisterOnce<CheckPointController>("CheckPointController");
    registry.RegisterOnce<CheckPointDataBiding>("CheckPointDataBiding");
    registry.RegisterOnce<FinishLevel>("FinishLevel");
    registry.RegisterOnce<LoadingOutInGame>("LoadingOutInGame");
    registry.RegisterOnce<ZoomOutOverlay>("ZoomOutOverlay");
}

}  // namespace game
