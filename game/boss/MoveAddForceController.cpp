/*
 * Each Move call applies one push, built from the stored velocity and the unit direction of the
 * base Setup.
 */
#include "game/boss/MoveAddForceController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void MoveAddForceController::Start() {
    _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
}

void MoveAddForceController::Setup(engine::Vector3 direction_, float speed_) {
    MoveController::Setup(direction_, speed_);
    // With y at 0 only the horizontal part pushes: speed 4 and direction (0.6, 0.8) give the force
    // (2.4, 0).
    velocity = {speed, 0};
}

void MoveAddForceController::Move() {
    if (!isMoving) return;
    if (!_rigidbody2D) _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
    if (_rigidbody2D) _rigidbody2D->AddForce({velocity.x * direction.x, velocity.y * direction.y});
}

}  // namespace game
