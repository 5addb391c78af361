/*
 * Moves the ball to a revive point through a handle to it.
 */
#include "game/core/BallMovement.h"

#include "engine/core/GameObject.h"

namespace game {

void BallMovement::SetBall(engine::GameObject* ball) {
    ball_ = ball ? ball->Handle() : engine::ObjectHandle();
}

void BallMovement::MoveToCheckPoint(engine::Vector3 position) {
    // The count and the position are recorded even when there is no ball to move.
    ++moveToCheckPointCount;
    lastCheckPoint = position;
    if (engine::GameObject* ball = ball_.Get()) {
        ball->transform().SetPosition(position);
        ball->transform().SetRotation(0);
    }
}

}  // namespace game
