/*
 * Moves a chain saw between its starting height and its marker, either as a press-like strike or
 * as an even swing. Start finds the moving child and the marker, has the chain stretched to the
 * travel and passes the time for one stroke to Run, which builds the endless tween for the chosen
 * mode. The speed must be injected before Start. The registration of the other spinning saws is
 * here as well.
 */
#include "game/mechanisms/saw/SawIronRotateVertical.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/saw/SawParts.h"
#include "game/mechanisms/saw/SpinningSaws.h"

namespace game {

void RegisterSpinningSaws(engine::ComponentRegistry& registry) {
    registry.Register<SawIronRotateVertical>("SawIronRotateVertical")
        .Field("timeDelay", &SawIronRotateVertical::timeDelay)
        .Field("isDelayMovement", &SawIronRotateVertical::isDelayMovement)
        .Field("isNoMove", &SawIronRotateVertical::isNoMove);
    registry.Register<SawIronRotate>("SawIronRotate");
    registry.Register<SawInTronc>("SawInTronc");
    registry.Register<BigWheels>("BigWheels");
}

void SawIronRotateVertical::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void SawIronRotateVertical::Start() {
    // Leaves before any lookup: sawMove stays unset and the chain keeps its size.
    if (isNoMove) return;
    const std::string name = "SawIronRotateVertical '" + gameObject().name() + "'";
    engine::GameObject* move = gameObject().FindChild("SawMove");
    if (!move) {
        engine::Log::Error(name + " has no child SawMove");
        return;
    }
    sawMove = &move->transform();
    sawIronMove = move->GetComponent<SawIronMove>();
    posYCurrent = sawMove->position().y;
    engine::Transform* target = FindTargetMarker(gameObject(), "TargetMove");
    if (!target) {
        engine::Log::Error(name + " has no TargetMove marker; it hangs still");
        return;
    }
    posYTargetMove = target->position().y;
    // The marker may be above or below. Only the length matters for time and chain; the direction
    // comes from the target height itself.
    distance = std::fabs(posYTargetMove - posYCurrent);
    // Done before the speed check, so a saw that cannot move still has its chain fitted.
    if (sawIronMove) sawIronMove->ChainLeght(distance);
    // A zero stroke time would make a loop of no length.
    if (!(setting.speedMove > 0) || distance < 1e-3f) return;
    Run(distance / setting.speedMove);
}

// Needs sawMove and both heights from Start, and t above zero.
void SawIronRotateVertical::Run(float t) {
    auto& tweens = runtime().tweens();
    engine::Transform& saw = *sawMove;
    const float target = posYTargetMove, rest = posYCurrent;
    if (isDelayMovement) {
        // A unit of timeDelay is a stroke plus a pause, half of the loop. Distance 3 at speed 2
        // gives t = 1.5, so a delay of 1 waits 2 seconds and the loop lasts 4.
        tweens.DelayedCall(
            Owner(), timeDelay * (t + DELAYTIME_FINISH), engine::TimeKind::Real,
            [this, &saw, t, target, rest] {
                auto& tm = runtime().tweens();
                tm.Sequence()
                    .AppendInterval(DELAYTIME_FINISH)
                    .Append(engine::DoMoveY(tm, saw, target, t).SetEase(engine::Ease::OutQuart))
                    .AppendInterval(DELAYTIME_FINISH)
                    .Append(engine::DoMoveY(tm, saw, rest, t).SetEase(engine::Ease::Linear))
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetOwner(Owner());
            });
        return;
    }
    // Here timeDelay is plain seconds, and Yoyo supplies the way back at the same even speed.
    engine::DoMoveY(tweens, saw, target, t)
        .SetEase(engine::Ease::Linear)
        .SetDelay(timeDelay)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetOwner(Owner());
}

}  // namespace game
