/*
 * Turns a rigid body a little on each Move, holding it at the Dynamic type from StartMove until
 * EndMove.
 */
#include "game/boss/MoveRotateSquareController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void MoveRotateSquareController::Setup(engine::Vector3 direction_, float speed_) {
    MoveController::Setup(direction_, speed_);
    deltaMove = {direction_.x * speed_, direction_.y * speed_, direction_.z * speed_};
    _rigidbody2D = gameObject().GetComponent<engine::Rigidbody2D>();
}

void MoveRotateSquareController::StartMove(bool isAuto) {
    isMoving = true;
    isAutoMove = isAuto;
    if (!_rigidbody2D) return;
    // The old type is read before it is overwritten; saved_ keeps EndMove from restoring a type
    // that was not stored.
    rigidbodyType = _rigidbody2D->bodyType();
    saved_ = true;
    _rigidbody2D->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void MoveRotateSquareController::Move() {
    if (!isMoving || !_rigidbody2D) return;
    // The factor is negative, so a positive x lowers the angle: deltaMove.x of 3 gives a rate of
    // -60.
    _rigidbody2D->SetRotation(_rigidbody2D->rotation() +
                              deltaMove.x * ROTATE_FACTOR * engine::Time::FIXED_DELTA);
}

void MoveRotateSquareController::EndMove() {
    MoveController::EndMove();
    if (_rigidbody2D && saved_) _rigidbody2D->SetBodyType(rigidbodyType);
    saved_ = false;
}

}  // namespace game
