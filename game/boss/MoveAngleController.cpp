/*
 * The direction is taken from the object's rotation during Setup, so turning it later doesn't
 * change the course.
 */
#include "game/boss/MoveAngleController.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace game {

void MoveAngleController::Setup(engine::Vector3 direction_, float speed_) {
    MoveController::Setup(direction_, speed_);
    float z = std::fmod(transform().rotation(), 360.0f);
    // fmod keeps the sign: -30 becomes 330, and the default offset makes it 420, which points like
    // 60.
    if (z < 0) z += 360.0f;
    angle = z + offsetAngle;
    const float radians = angle * engine::PI / 180.0f;
    direction = {std::cos(radians), std::sin(radians), 0};
}

}  // namespace game
