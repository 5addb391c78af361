/*
 * Passes the ball's entry into and exit from a trigger on to the camera controller as a zoom out
 * and a zoom in. Start finds the controller when the level data set none, and hides the area's
 * sprite.
 */
#include "game/camera/ZoomCameraArea.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/CMvCamController.h"

namespace game {

void ZoomCameraArea::Register(engine::ComponentRegistry& registry) {
    registry.Register<ZoomCameraArea>("ZoomCameraArea")
        .Field("targetZoom", &ZoomCameraArea::targetZoom)
        .Ref("mvCam", &ZoomCameraArea::mvCam);
}

void ZoomCameraArea::Start() {
    if (!mvCam) mvCam = CMvCamController::HandleIn(gameObject().scene());
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
}

// The handle is tested at each event because the camera rig may end before the level does.
void ZoomCameraArea::OnTriggerEnter2D(engine::Collider2D& other) {
    if (mvCam && other.gameObject().CompareTag(TAG_BALL)) mvCam->ZoomOut(targetZoom);
}

void ZoomCameraArea::OnTriggerExit2D(engine::Collider2D& other) {
    if (mvCam && other.gameObject().CompareTag(TAG_BALL)) mvCam->ZoomIn();
}

}  // namespace game
