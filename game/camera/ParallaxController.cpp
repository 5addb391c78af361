#include "game/camera/ParallaxController.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void ParallaxController::Start() {
    _transform = &transform();
    if (!cameraTransform)
        if (auto* cameras = runtime().FindSystem<engine::CameraSystem>())
            if (auto* main = cameras->mainCamera()) cameraTransform = &main->transform();
    if (cameraTransform) lastCameraPosition = cameraTransform->position();
}

// Late, after everything that moves the camera's target has run; the camera itself follows in the
// camera step, so this frame's view moves the layer next frame, as the follow camera sees it.
void ParallaxController::LateUpdate() {
    if (!cameraTransform || !_transform) return;
    engine::Vector3 now = cameraTransform->position();
    engine::Vector3 delta = now - lastCameraPosition;
    engine::Vector3 p = _transform->position();
    _transform->SetPosition(
        {p.x + delta.x * parallaxEffectMutiplier.x, p.y + delta.y * parallaxEffectMutiplier.y, p.z});
    engine::Vector3 local = _transform->localPosition();
    _transform->SetLocalPosition({local.x, local.y, 0});
    lastCameraPosition = now;
}

}  // namespace game
