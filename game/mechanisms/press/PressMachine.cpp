/*
 * Drives two kinds of press head along world y between their starting height and a marker below.
 * Each Start first calls SetUpPress, which finds the marker, stores both heights and the travel,
 * and sizes the shaft; a false result leaves the head still. Start then turns travel and speed
 * into a stroke time and hands endless tweens to the runtime, so no per-frame code is needed here.
 * Inject has to come before Start, because the speed is read there once.
 */
#include "game/mechanisms/press/PressMachine.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanisms/MechanismParts.h"

namespace game {

namespace {
// Shortest travel accepted, in world units. It keeps the stroke time above zero, so the endless
// loops have a length.
constexpr float MIN_TRAVEL = 1e-3f;
}  // namespace

// Registers the spear press as well, which has no Register of its own.
void PressMachine::Register(engine::ComponentRegistry& registry) {
    registry.Register<PressMachine>("PressMachine")
        .Ref("target", &PressMachine::target)
        .Ref("barVerticalSpriteRender", &PressMachine::barVerticalSpriteRender)
        .Field("timeDelay", &PressMachine::timeDelay);
    registry.Register<PressSpearMachine>("PressSpearMachine")
        .Ref("target", &PressSpearMachine::target)
        .Ref("barVerticalSpriteRender", &PressSpearMachine::barVerticalSpriteRender)
        .Field("timeDelay", &PressSpearMachine::timeDelay);
}

// Fills the caller's fields through the references. On failure some may already be set, so go by
// the result, not by the fields.
bool SetUpPress(engine::Component& press, const char* kind, engine::Transform*& target,
                engine::SpriteRenderer* shaft, engine::BoxCollider2D*& shaftCollider, float& posYTarget,
                float& posYCurrent, float& distance) {
    const std::string name = std::string(kind) + " '" + press.gameObject().name() + "'";
    // The head is a child of the press; its marker sits on the press.
    if (!target) target = FindTargetMarker(press.gameObject(), "TargetMove");
    // A marker set beforehand or found on the head itself wins; the parent is only searched after
    // that.
    if (!target && press.transform().parent())
        target = FindTargetMarker(press.transform().parent()->gameObject(), "TargetMove");
    if (!target) {
        engine::Log::Error(name + " has no TargetMove marker; it stays up");
        return false;
    }
    // Heights are kept as numbers, read before any stroke: a marker that hangs under the head
    // would move along with it.
    posYTarget = target->position().y;
    posYCurrent = press.transform().position().y;
    distance = posYCurrent - posYTarget;
    // One test covers both refusals: a head at 2 with its marker at 5 gives -3, and equal heights
    // give 0.
    if (distance < MIN_TRAVEL) {
        engine::Log::Error(name + " has its TargetMove marker " +
                           (distance < 0 ? "above it" : "at its own height") +
                           ": a press stamps down; it stays put");
        return false;
    }
    if (shaft) {
        shaft->SetSize({PressMachine::SHAFT_WIDTH, distance});
        shaftCollider = shaft->gameObject().GetComponent<engine::BoxCollider2D>();
    }
    if (shaftCollider) {
        shaftCollider->SetSize({PressMachine::SHAFT_WIDTH, distance});
        // Half the height as offset makes the box start at the shaft's origin: a travel of 3 puts
        // the centre at 1.5 and spans 0 to 3.
        shaftCollider->SetOffset({0, distance / 2});
    }
    return true;
}

void PressMachine::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

// SetUpPress runs before the speed test, so a press with no usable speed still gets its shaft
// sized.
void PressMachine::Start() {
    if (!SetUpPress(*this, "PressMachine", target, barVerticalSpriteRender, shaftCollider, posYTarget,
                    posYCurrent, distance) ||
        !(setting.speedMove > 0))
        return;
    const float t = distance / setting.speedMove;
    // One unit of timeDelay is a stroke plus a pause, which is half the loop below. Travel 3 at
    // speed 3 gives t = 1: a delay of 1 waits 1.5 seconds, and the whole loop lasts 3.
    runtime().tweens().DelayedCall(
        Owner(), timeDelay * (t + DELAYTIME_FINISH), engine::TimeKind::Real, [this, t] {
            auto& tweens = runtime().tweens();
            // Restart fits because the last step brings the head back to posYCurrent, where the
            // next round begins.
            tweens.Sequence()
                .AppendInterval(DELAYTIME_FINISH)
                .Append(engine::DoMoveY(tweens, transform(), posYTarget, t).SetEase(engine::Ease::OutQuart))
                .AppendInterval(DELAYTIME_FINISH)
                .Append(engine::DoMoveY(tweens, transform(), posYCurrent, t).SetEase(engine::Ease::Linear))
                .SetLoops(-1, engine::LoopType::Restart)
                .SetOwner(Owner());
        });
}

void PressSpearMachine::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void PressSpearMachine::Start() {
    if (!SetUpPress(*this, "PressSpearMachine", target, barVerticalSpriteRender, shaftCollider, posYTarget,
                    posYCurrent, distance) ||
        !(setting.speedMove > 0))
        return;
    const float t = distance / setting.speedMove;
    // Yoyo plays the one stroke forwards and backwards, so no way back is built. Travel 3 at speed
    // 1.5 takes 2 seconds down and 2 up.
    auto run = [this, t] {
        engine::DoMoveY(runtime().tweens(), transform(), posYTarget, t)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetOwner(Owner());
    };
    if (timeDelay > 0) {
        runtime().tweens().DelayedCall(Owner(), timeDelay, engine::TimeKind::Real, run);
    } else {
        run();
    }
}

}  // namespace game
