/*
 * Start turns the object to its first angle and hands the endless back-and-forth to the LazerSweep
 * helpers, so nothing here runs per frame.
 */
#include "game/mechanisms/gun/GunLazerRotate.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/mechanisms/gun/LazerSweep.h"

namespace game {

void GunLazerRotate::Register(engine::ComponentRegistry& registry) {
    registry.Register<GunLazerRotate>("GunLazerRotate")
        .Field("startRotate", &GunLazerRotate::startRotate)
        .Field("targetRotate", &GunLazerRotate::targetRotate)
        .Field("speed", &GunLazerRotate::speed);
}

void GunLazerRotate::Start() {
    // Read before the turn, since both angles count from it: placed at 10 with startRotate 20 and
    // targetRotate 80, the laser sweeps 30 to 90, which takes 2 seconds at speed 30.
    const float placed = transform().localRotation();
    transform().SetLocalRotation(placed + startRotate);
    const std::string name = "GunLazerRotate '" + gameObject().name() + "'";
    legTime_ = LegTime(name, std::fabs(targetRotate - startRotate), speed);
    if (legTime_ > 0) sweep_ = StartSweep(*this, placed + targetRotate, legTime_);
}

}  // namespace game
