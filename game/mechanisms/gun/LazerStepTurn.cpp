/*
 * Turns a transform step by step, alternating between a rest counter and an eased turn that slows
 * as it nears the target.
 */
#include "game/mechanisms/gun/LazerStepTurn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace game {

namespace {
// Brings -90 to 270 and 450 to 90. The last test is for a tiny negative angle, which rounds to
// exactly 360 when 360 is added.
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    return a >= 360 ? 0 : a;
}
}  // namespace

void LazerStepTurn::Update(engine::Transform& transform, float deltaTime, float moveSpeed,
                           float timeDelayStep) {
    if (countTimeDelay < timeDelayStep) {
        countTimeDelay += deltaTime;
        return;
    }
    const float current = Wrap(transform.localRotation());
    const float factor = std::clamp(moveSpeed * deltaTime, 0.0f, 1.0f);
    // From 0 towards 90 at moveSpeed 3 and 0.1 s frames, the factor is 0.3: the first frame
    // reaches 27, the next 45.9.
    const float turned = Wrap(current + engine::DeltaAngle(current, target) * factor);
    transform.SetLocalRotation(turned);
    if (std::fabs(engine::DeltaAngle(turned, target)) <= ARRIVED) {
        // Stepping from the old target, not from the angle reached, keeps the leftover of up to
        // 0.1 degrees from adding up.
        target = Wrap(target + step);
        countTimeDelay = 0;
    }
}

}  // namespace game
