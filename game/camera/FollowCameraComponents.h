#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the follow-camera components known to templates and maps: CMvCamController,
// CameraBoundController ("cMvCamController"), ZoomCameraArea ("targetZoom", "mvCam"),
// ZoomCameraInBarrow ("mvCam", "radiusCheck", "zoomOut", "deltaPos", "ballLayer") and LimitCamera
// ("mvCam"). Level parts whose camera reference is left empty find the scene's follow camera at
// start. Names already registered are kept.
void RegisterFollowCameraComponents(engine::ComponentRegistry& registry);

}  // namespace game
