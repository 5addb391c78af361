/*
 * Slides two bars between their resting heights and the heights of their targets when a control
 * commands it. SetUp measures both ends once, and Move sends both bars to the same kind of end.
 * The public commands differ only in which end they pass.
 */
#include "game/mechanisms/platform/DoubleWoodBarHorizontal.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void DoubleWoodBarHorizontal::Register(engine::ComponentRegistry& registry) {
    registry.Register<DoubleWoodBarHorizontal>("DoubleWoodBarHorizontal")
        .Ref("topWoodBarVertical", &DoubleWoodBarHorizontal::topWoodBarVertical)
        .Ref("botWoodBarVertical", &DoubleWoodBarHorizontal::botWoodBarVertical)
        .Ref("topTargetVertical", &DoubleWoodBarHorizontal::topTargetVertical)
        .Ref("botTargetVertical", &DoubleWoodBarHorizontal::botTargetVertical);
}

void DoubleWoodBarHorizontal::Start() {
    SetUp();
}

void DoubleWoodBarHorizontal::SetUp() {
    if (setUp_) return;
    // Set before the check, so missing parts are logged once and later commands end quietly at
    // usable_.
    setUp_ = true;
    if (!topWoodBarVertical || !botWoodBarVertical || !topTargetVertical || !botTargetVertical) {
        LogMissingPart(*this, "DoubleWoodBarHorizontal", "pair of bars and their targets");
        return;
    }
    usable_ = true;
    // Heights are local and are read before the first tween moves a bar; measured later, a bar in
    // mid-move would give a wrong resting place.
    auto measure = [](Bar& bar, engine::Transform& moving, engine::Transform& target) {
        bar.rest = moving.localPosition().y;
        bar.target = target.localPosition().y;
        bar.distance = std::fabs(bar.target - bar.rest);
    };
    measure(top, *topWoodBarVertical, *topTargetVertical);
    measure(bot, *botWoodBarVertical, *botTargetVertical);
}

void DoubleWoodBarHorizontal::Move(bool toTarget, float value) {
    SetUp();
    if (!usable_) return;
    auto& tweens = runtime().tweens();
    auto move = [&](Bar& bar, engine::Transform& moving) {
        // A negative time means not yet worked out. The first command's value fixes it for both
        // directions, and later values are ignored: a distance of 3 with a control value of 1.5
        // gives 2 seconds from then on.
        if (bar.timeMove < 0) bar.timeMove = bar.distance / ControlValue(value);
        // Stops the bar's earlier move, so a reversed command takes over from where the bar is.
        // The new move still lasts the full time, even over a shorter way.
        tweens.KillByOwner(&moving.gameObject());
        engine::DoLocalMoveY(tweens, moving, toTarget ? bar.target : bar.rest, bar.timeMove);
    };
    move(top, *topWoodBarVertical);
    move(bot, *botWoodBarVertical);
}

void DoubleWoodBarHorizontal::MoveByToTarget(float value) {
    Move(true, value);
}

void DoubleWoodBarHorizontal::MoveByToSelf(float value) {
    Move(false, value);
}

}  // namespace game
