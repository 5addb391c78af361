/*
 * Adds a spin matched to the travelling speed on top of the base movement.
 */
#include "game/boss/MoveWithRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"

namespace game {

void MoveWithRotation::Setup(engine::Vector3 direction_, float speed_) {
    MoveController::Setup(direction_, speed_);
    const auto* circle = gameObject().GetComponent<engine::CircleCollider2D>();
    const float r = circle ? circle->radius() : 0.0f;
    // The negated test also catches a NaN radius, which r <= 0 would let through.
    if (!(r > 0)) {
        engine::Log::Warning("MoveWithRotation on '" + gameObject().name() +
                             "': no circle collider to roll on; it does not spin");
        deltaRotate = 0;
        return;
    }
    // One turn covers 2 * PI * r, so speed 3.14 on radius 0.5 gives about 360 degrees a second.
    const float turn = 360.0f * speed / (2 * engine::PI * r);
    deltaRotate = direction.x >= 0 ? -turn : turn;
}

void MoveWithRotation::Move() {
    MoveController::Move();
    if (!isMoving) return;
    transform().SetRotation(transform().rotation() + deltaRotate * runtime().time().deltaTime);
}

}  // namespace game
