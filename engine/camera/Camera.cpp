/*
 * Converts points between world units and screen pixels through the camera's view rectangle, and
 * enters the camera in the CameraSystem while enabled, falling back to the default screen size
 * when it belongs to none.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

float Camera::aspect() const {
    Vector2 screen = system_ ? system_->screenSize() : CameraSystem::DEFAULT_SCREEN;
    return screen.x / screen.y;
}

Vector2 Camera::position() const {
    return transform().position().XY();
}

bool Camera::isMain() const {
    return gameObject().CompareTag(MAIN_CAMERA_TAG);
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    Vector2 screen = system_ ? system_->screenSize() : CameraSystem::DEFAULT_SCREEN;
    Bounds2D view = viewRect();
    // At size 5.4 on 1920x1080, centred on the origin, world (4.8, 2.7) gives (1440, 270); y is
    // measured down from view.max.y.
    return {(world.x - view.min.x) / view.size().x * screen.x,
            (view.max.y - world.y) / view.size().y * screen.y};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 p) const {
    Vector2 screen = system_ ? system_->screenSize() : CameraSystem::DEFAULT_SCREEN;
    Bounds2D view = viewRect();
    return {view.min.x + p.x / screen.x * view.size().x, view.max.y - p.y / screen.y * view.size().y};
}

void Camera::OnEnable() {
    if (auto* s = runtime().FindSystem<CameraSystem>()) s->Register(*this);
}

void Camera::OnDisable() {
    if (system_) system_->Unregister(*this);
}

// OnDisable leaves system_ null, so this does nothing after it.
Camera::~Camera() {
    if (system_) system_->Unregister(*this);
}

}  // namespace engine
