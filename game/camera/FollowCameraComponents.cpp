#include "game/camera/FollowCameraComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/camera/CMvCamController.h"
#include "game/camera/CameraBoundController.h"
#include "game/camera/LimitCamera.h"
#include "game/camera/ZoomCameraArea.h"
#include "game/camera/ZoomCameraInBarrow.h"

namespace game {

namespace {

template <class T>
void RegisterOnce(engine::ComponentRegistry& registry, const char* name) {
    if (!registry.IsRegistered(name)) T::Register(registry);
}

}  // namespace

void RegisterFollowCameraComponents(engine::ComponentRegistry& registry) {
    RegisterOnce<CMvCamController>(registry, "CMvCamController");
    RegisterOnce<CameraBoundController>(registry, "CameraBoundController");
    RegisterOnce<ZoomCameraArea>(registry, "ZoomCameraArea");
    RegisterOnce<ZoomCameraInBarrow>(registry, "ZoomCameraInBarrow");
    RegisterOnce<LimitCamera>(registry, "LimitCamera");
}

}  // namespace game
