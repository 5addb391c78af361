/*
 * Turns a pair of bars together between two poses. Both control calls only choose the angles; Turn
 * fixes the time, drops the running tweens and starts one for each bar. With a bar missing nothing
 * turns.
 */
#include "game/mechanisms/platform/TowBarRotate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void TowBarRotate::Register(engine::ComponentRegistry& registry) {
    registry.Register<TowBarRotate>("TowBarRotate")
        .Ref("woodBarLeft", &TowBarRotate::woodBarLeft)
        .Ref("woodBarRight", &TowBarRotate::woodBarRight);
}

void TowBarRotate::Start() {
    if (!checked_ && (!woodBarLeft || !woodBarRight)) LogMissingPart(*this, "TowBarRotate", "pair of bars");
    checked_ = true;
}

void TowBarRotate::Turn(float left, float right, float value) {
    if (!woodBarLeft || !woodBarRight) {
        // Start doubles as the check for a call that comes before it; checked_ keeps the message
        // to one.
        Start();
        return;
    }
    if (timeMove < 0) timeMove = TURN / ControlValue(value);
    auto& tweens = runtime().tweens();
    tweens.KillByOwner(&woodBarLeft->gameObject());
    tweens.KillByOwner(&woodBarRight->gameObject());
    engine::DoLocalRotate(tweens, *woodBarLeft, left, timeMove);
    engine::DoLocalRotate(tweens, *woodBarRight, right, timeMove);
}

void TowBarRotate::MoveByToTarget(float value) {
    // 360 lies 90 above the right bar's 270, as 0 lies 90 below the left bar's 90.
    Turn(0, 360, value);
}

void TowBarRotate::MoveByToSelf(float value) {
    Turn(90, 270, value);
}

}  // namespace game
