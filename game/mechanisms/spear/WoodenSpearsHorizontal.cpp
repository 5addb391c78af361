/*
 * Slides two spear bars between their resting places and their markers when a lever asks. Awake
 * records the rest and target x of each bar; MoveByToTarget and MoveByToSelf make sure that has
 * happened, then start one tween per bar. A missing bar is skipped and the other still works.
 */
#include "game/mechanisms/spear/WoodenSpearsHorizontal.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/mechanisms/MechanismParts.h"

namespace game {

void WoodenSpearsHorizontal::Register(engine::ComponentRegistry& registry) {
    registry.Register<WoodenSpearsHorizontal>("WoodenSpearsHorizontal")
        .Ref("woodenSpearsLeft", &WoodenSpearsHorizontal::woodenSpearsLeft)
        .Ref("targetMoveLeft", &WoodenSpearsHorizontal::targetMoveLeft)
        .Ref("woodenSpearsRight", &WoodenSpearsHorizontal::woodenSpearsRight)
        .Ref("targetMoveRight", &WoodenSpearsHorizontal::targetMoveRight);
}

void WoodenSpearsHorizontal::Awake() {
    // The move calls also run Awake, so a lever may act first. Without this guard a later run
    // would record a bar that has already moved as being at rest.
    if (setUp_) return;
    setUp_ = true;
    const std::string name = "WoodenSpearsHorizontal '" + gameObject().name() + "'";
    if (!targetMoveLeft) targetMoveLeft = FindTargetMarker(gameObject(), "TargetMoveLeft");
    if (!targetMoveRight) targetMoveRight = FindTargetMarker(gameObject(), "TargetMoveRight");
    auto setUp = [&](Side& side, engine::Transform* bar, engine::Transform* target, const char* which) {
        side.bar = bar;
        side.target = target;
        if (!bar) return;
        if (!target) engine::Log::Error(name + " has no " + which + " marker; that bar stays put");
        side.restX = bar->localPosition().x;
        // Local x values are compared directly, so bar and marker need the same parent space. With
        // no marker the target equals the rest position and the distance is 0.
        side.targetX = target ? target->localPosition().x : side.restX;
        side.distance = std::fabs(side.restX - side.targetX);
    };
    setUp(left, woodenSpearsLeft, targetMoveLeft, "TargetMoveLeft");
    setUp(right, woodenSpearsRight, targetMoveRight, "TargetMoveRight");
    if (!left.bar && !right.bar) engine::Log::Error(name + " has no spear bars");
}

void WoodenSpearsHorizontal::Move(Side& side, bool toTarget, float speed) {
    if (!side.bar) return;
    // A distance of 3 at a first speed of 2 fixes 1.5 seconds; a later call with speed 6 still
    // takes 1.5. A bar turned back midway also takes the full time.
    if (side.timeMove < 0) side.timeMove = side.distance / speed;
    auto& tweens = runtime().tweens();
    // Tweens owned by the bar go before the new one starts, so that two moves do not pull at the
    // same x.
    tweens.KillByOwner(&side.bar->gameObject());
    engine::DoLocalMoveX(tweens, *side.bar, toTarget ? side.targetX : side.restX, side.timeMove)
        .SetEase(tweens.DefaultEase());
}

void WoodenSpearsHorizontal::MoveByToTarget(float value) {
    Awake();
    const float speed = value > 0 ? value : MIN_SPEED;
    Move(left, true, speed);
    Move(right, true, speed);
}

void WoodenSpearsHorizontal::MoveByToSelf(float value) {
    Awake();
    const float speed = value > 0 ? value : MIN_SPEED;
    Move(left, false, speed);
    Move(right, false, speed);
}

}  // namespace game
