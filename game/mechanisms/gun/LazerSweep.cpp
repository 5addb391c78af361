/*
 * Works out how long one leg of a sweep takes and starts the endless tween; callers start it only
 * when LegTime gives more than 0.
 */
#include "game/mechanisms/gun/LazerSweep.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"

namespace game {

namespace {
constexpr float MIN_DISTANCE = 1e-3f;
}  // namespace

float LegTime(const std::string& element, float distance, float speed) {
    if (!(speed > 0)) {
        engine::Log::Error(element + ": speed must be above 0, not " + std::to_string(speed) +
                           "; it stands still");
        return 0;
    }
    // Catches NaN and infinite distances too, which would give a useless duration. A valid 90
    // degrees at speed 30 gives 3 seconds.
    if (!(distance >= MIN_DISTANCE) || !std::isfinite(distance)) {
        engine::Log::Warning(element + " has nowhere to go; it stands still");
        return 0;
    }
    return distance / speed;
}

// LegTime counts the full distance, so the rotate mode must not take the shorter way round: 0 to
// 270 turns 270 degrees, not 90 backwards. The -1 repeats for ever, and Yoyo runs every second leg
// in reverse.
engine::TweenHandle StartSweep(engine::Component& owner, float targetRotate, float legTime) {
    return engine::DoLocalRotate(owner.runtime().tweens(), owner.transform(), targetRotate, legTime,
                                 engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetOwner(owner.Owner());
}

}  // namespace game
