/*
 * Binds component names to their classes in the given registry, so that templates and maps can
 * create the camera parts by name. It has to run before the first template or map that uses one is
 * loaded.
 */
#include "game/camera/FollowCameraComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/CameraBoundController.h"
#include "game/camera/LimitCamera.h"
#include "game/camera/ZoomCameraArea.h"
#include "game/camera/ZoomCameraInBarrow.h"

namespace game {

void RegisterFollowCameraComponents(engine::ComponentRegistry& registry) {
    registry.RegisterOnce<CMvCamController>("CMvCamController");
    registry.RegisterOnce<CameraBoundController>("CameraBoundController");
    registry.RegisterOnce<ZoomCameraArea>("ZoomCameraArea");
    registry.RegisterOnce<ZoomCameraInBarrow>("ZoomCameraInBarrow");
    registry.RegisterOnce<LimitCamera>("LimitCamera");
}

}  // namespace game
