/*
 * Zooms the view while the ball rides a cart. The collision callbacks only raise flags; Update
 * settles them by casting a box upwards to see whether the ball is above. A zoom out is decided
 * once and then dropped, while a zoom in stays pending until the ball is no longer above.
 */
#include "game/camera/ZoomCameraInBarrow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/camera/CMvCamController.h"

namespace game {

void ZoomCameraInBarrow::Register(engine::ComponentRegistry& registry) {
    registry.Register<ZoomCameraInBarrow>("ZoomCameraInBarrow")
        .Ref("mvCam", &ZoomCameraInBarrow::mvCam)
        .Field("radiusCheck", &ZoomCameraInBarrow::radiusCheck)
        .Field("zoomOut", &ZoomCameraInBarrow::zoomOut)
        .Field("deltaPos", &ZoomCameraInBarrow::deltaPos)
        .Custom("ballLayer", [](ZoomCameraInBarrow& c, const nlohmann::json& v, std::string& error) {
            // The type is tested first because get throws on a value that is not a number. The
            // upper bound refuses 4294967296, which the cast would turn into 0.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 0xFFFFFFFFll) {
                error = "expected a layer mask (a whole number from 0 to 2^32 - 1)";
                return false;
            }
            c.ballLayer = static_cast<std::uint32_t>(v.get<long long>());
            return true;
        });
}

void ZoomCameraInBarrow::Start() {
    if (!mvCam) mvCam = CMvCamController::HandleIn(gameObject().scene());
}

void ZoomCameraInBarrow::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(TAG_BALL)) isCheckZoomOut = true;
}

void ZoomCameraInBarrow::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(TAG_BALL)) isCheckZoomIn = true;
}

void ZoomCameraInBarrow::Update() {
    if (!mvCam) return;
    // A ball that hops straight up has left the cart but is still above it, so the request waits.
    if (isCheckZoomIn && !IsBallAbove()) {
        mvCam->ZoomIn();
        isCheckZoomIn = false;
    }
    if (isCheckZoomOut) {
        if (IsBallAbove()) mvCam->ZoomOut(zoomOut);
        isCheckZoomOut = false;
    }
}

bool ZoomCameraInBarrow::IsBallAbove() {
    engine::Vector3 cart = transform().position();
    startPosition = {cart.x, cart.y - deltaPos, cart.z};
    auto* world = engine::PhysicsWorld::Find(runtime());
    if (!world) return false;
    engine::RaycastHit2D hit =
        world->BoxCast({startPosition.x, startPosition.y}, {radiusCheck, radiusCheck}, 0, {0, 1},
                       HIEGHT_CHECK, engine::ContactFilter2D::Layers(ballLayer, false));
    if (!hit || !hit.collider->gameObject().CompareTag(TAG_BALL)) return false;
    // The ball's centre may lie up to deltaPos below the cart's: with the cart at 3 and deltaPos
    // 0.5, a ball at 2.6 passes and one at 2.5 does not.
    return cart.y < hit.collider->transform().position().y + deltaPos;
}

}  // namespace game
