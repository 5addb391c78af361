/*
 * Moves two door halves to the point midway between them and back, forever. Start takes the placed
 * heights as the open position, derives the shared meeting height and leg time, and starts one
 * tween sequence per half. Each sequence waits, closes, waits and opens, then its completion
 * callback calls Loop again for the next round. A Setting from the container must be in place
 * before Start, because timeMove is computed only there.
 */
#include "game/mechanisms/mover/AutoDoorVertical.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void AutoDoorVertical::Register(engine::ComponentRegistry& registry) {
    registry.Register<AutoDoorVertical>("AutoDoorVertical")
        .Ref("verticalTop", &AutoDoorVertical::verticalTop)
        .Ref("verticalBot", &AutoDoorVertical::verticalBot);
}

void AutoDoorVertical::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void AutoDoorVertical::Start() {
    if (!verticalTop || !verticalBot) {
        LogMissingPart(*this, "AutoDoorVertical",
                       !verticalTop ? "top half (verticalTop)" : "bottom half (verticalBot)");
        return;
    }
    if (!CheckSpeed(*this, "AutoDoorVertical", "speedMove", setting.speedMove)) return;
    topPosition = verticalTop->position().y;
    botPosition = verticalBot->position().y;
    // Both halves get the same target: with the top at 5 and the bottom at 1, distance is 2 and
    // both targets are 3.
    distance = (topPosition - botPosition) / 2;
    topTargetPosition = topPosition - distance;
    botTargetPosition = botPosition + distance;
    timeMove = LegTime(distance, setting.speedMove);
    topSequence = Loop(*verticalTop, topPosition, topTargetPosition);
    botSequence = Loop(*verticalBot, botPosition, botTargetPosition);
}

engine::TweenHandle AutoDoorVertical::Loop(engine::Transform& half, float rest, float target) {
    // Each round is a sequence of its own, started by the last: a restarting sequence would rewind
    // the half to where its way back began and hold it there through the open delay.
    auto& tweens = runtime().tweens();
    // The callback outlives this call, so it captures a pointer by value, not the reference
    // parameter.
    engine::Transform* moving = &half;
    return tweens.Sequence()
        .AppendInterval(setting.timeDelayOpen)
        .Append(engine::DoMoveY(tweens, half, target, timeMove).SetEase(engine::Ease::Linear))
        .AppendInterval(setting.timeDelayClose)
        .Append(engine::DoMoveY(tweens, half, rest, timeMove).SetEase(engine::Ease::Linear))
        .OnComplete([this, moving, rest, target] {
            // The finished handle is replaced, so topSequence and botSequence refer to the round
            // now running.
            engine::TweenHandle next = Loop(*moving, rest, target);
            if (moving == verticalTop)
                topSequence = next;
            else
                botSequence = next;
        })
        .SetOwner(Owner());
}

}  // namespace game
