#include "game/mechanisms/gun/LazerTronc.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/mechanisms/gun/LazerSweep.h"

namespace game {

void LazerTronc::Register(engine::ComponentRegistry& registry) {
    registry.Register<LazerTronc>("LazerTronc")
        .Field("targetRotate", &LazerTronc::targetRotate)
        .Field("speed", &LazerTronc::speed);
}

void LazerTronc::Start() {
    const std::string name = "LazerTronc '" + gameObject().name() + "'";
    // The size of the swing: a negative target swings the other way in the same time.
    legTime_ = LegTime(name, std::fabs(targetRotate), speed);
    if (legTime_ > 0) sweep_ = StartSweep(*this, transform().localRotation() + targetRotate, legTime_);
}

}  // namespace game
