/*
 * Blinks a beam by counting frame time in two alternating phases, on for timeFire and off for
 * timeNoFire. Start finds the beam and checks both times; if anything is missing or invalid,
 * refused_ keeps Update from touching the beam at all.
 */
#include "game/mechanisms/gun/GunLazerNoContinuity.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {

void GunLazerNoContinuity::Register(engine::ComponentRegistry& registry) {
    registry.Register<GunLazerNoContinuity>("GunLazerNoContinuity")
        .Field("timeNoFire", &GunLazerNoContinuity::timeNoFire)
        .Field("timeFire", &GunLazerNoContinuity::timeFire);
}

void GunLazerNoContinuity::Start() {
    const std::string name = "GunLazerNoContinuity '" + gameObject().name() + "'";
    lazerObject = gameObject().FindChild(LAZER_NAME);
    if (!lazerObject) {
        engine::Log::Error(name + " has no child Lazer");
        refused_ = true;
    }
    // Both times are checked even if the first fails, so each bad one gets its own log line.
    for (auto [field, value] : {std::pair{"timeFire", timeFire}, std::pair{"timeNoFire", timeNoFire}}) {
        if (value > 0) continue;
        engine::Log::Error(name + ": " + field + " must be above 0, not " + std::to_string(value) +
                           "; the beam does not pause");
        refused_ = true;
    }
    isFire = true;
    countTimeFire = 0;
    countTimeNoContinuity = 0;
}

void GunLazerNoContinuity::Update() {
    // Also protects the calls below from a null lazerObject.
    if (refused_) return;
    const float dt = runtime().time().deltaTime;
    if (isFire) {
        countTimeFire += dt;
        if (countTimeFire < timeFire) return;
        lazerObject->SetActive(false);
        isFire = false;
        // Each phase starts from 0 and drops the overshoot: with timeFire 1 and frames of 0.4
        // seconds the beam goes off at 1.2.
        countTimeNoContinuity = 0;
        return;
    }
    countTimeNoContinuity += dt;
    if (countTimeNoContinuity < timeNoFire) return;
    lazerObject->SetActive(true);
    isFire = true;
    countTimeFire = 0;
}

}  // namespace game
