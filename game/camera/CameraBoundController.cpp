/*
 * Hands a level's outline to the follow camera's confiner, once, at start. Awake fetches the
 * polygon on this object; Start finds the camera, converts the points and passes them on. The
 * follow camera fills in its confiner in its own Awake, so that must have run before Start here.
 */
#include "game/camera/CameraBoundController.h"

#include <vector>

#include "engine/camera/CameraConfiner2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/camera/CMvCamController.h"

namespace game {

void CameraBoundController::Register(engine::ComponentRegistry& registry) {
    registry.Register<CameraBoundController>("CameraBoundController")
        .Ref("cMvCamController", &CameraBoundController::cMvCamController);
}

void CameraBoundController::Awake() {
    polygonCollider = gameObject().GetComponent<engine::PolygonCollider2D>();
}

void CameraBoundController::Start() {
    if (!cMvCamController) cMvCamController = CMvCamController::FindIn(gameObject().scene());
    if (!polygonCollider || !cMvCamController || !cMvCamController->confiner) {
        engine::Log::Warning("CameraBoundController on '" + gameObject().name() +
                             "' needs a polygon collider and a follow camera with a confiner");
        return;
    }
    // The confiner works in world units; the collider's points are local to its object.
    std::vector<engine::Vector2> world;
    world.reserve(polygonCollider->points().size());
    for (engine::Vector2 p : polygonCollider->points())
        world.push_back(transform().TransformPoint(p + polygonCollider->offset()));
    cMvCamController->confiner->SetBoundingShape(std::move(world));
    // Comes after the new shape is set, so nothing the confiner worked out from the previous shape
    // stays in use.
    cMvCamController->confiner->InvalidateCache();
}

}  // namespace game
