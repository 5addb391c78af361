#pragma once

namespace engine {
class Transform;
}

namespace game {

// The turn of a stepped laser: rest `timeDelayStep` seconds, turn towards the target angle (a
// fraction moveSpeed × frame time of the way each frame, at most all of it), and once within 0.1
// degrees aim one step further. Angles are kept in [0, 360) and compared by their signed shortest
// difference, so a turn that lands exactly on a full circle goes on.
struct LazerStepTurn {
    static constexpr float ARRIVED = 0.1f;

    float step = 90;
    float target = 90;
    float countTimeDelay = 0;

    void Reset(float stepDegrees) {
        step = stepDegrees;
        target = stepDegrees;
        countTimeDelay = 0;
    }
    void Update(engine::Transform& transform, float deltaTime, float moveSpeed, float timeDelayStep);
};

}  // namespace game
