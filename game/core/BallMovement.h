#pragma once

#include "engine/core/Math.h"
#include "engine/core/ObjectHandle.h"

namespace engine {
class GameObject;
}

namespace game {

// The part the level controller needs: putting the ball back at a revive point. The ball's own
// movement (forces, jumps, body and display) completes it.
class BallMovement {
public:
    // The ball object this service moves; none until the ball registers itself.
    void SetBall(engine::GameObject* ball);
    // Places the ball at `position` with rotation 0 (the ball adds the body reset and the animation).
    void MoveToCheckPoint(engine::Vector3 position);

    int moveToCheckPointCount = 0;
    engine::Vector3 lastCheckPoint;

private:
    engine::ObjectHandle ball_;
};

}  // namespace game
