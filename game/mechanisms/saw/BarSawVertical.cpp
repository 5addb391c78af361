/*
 * Moves a saw bar between its starting height and its marker on command, with the disc spinning
 * while it travels. Awake finds the bar, both heights and the spin direction; the two public moves
 * pass a destination and a spin to Move, which replaces the running tween with a new one.
 */
#include "game/mechanisms/saw/BarSawVertical.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/mechanisms/MechanismArt.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/saw/SawParts.h"

namespace game {

void BarSawVertical::Register(engine::ComponentRegistry& registry) {
    registry.Register<BarSawVertical>("BarSawVertical");
}

void BarSawVertical::Awake() {
    // Move calls Awake too, so a lever may act first. The flag keeps a second run from taking a
    // height in mid-travel as the rest position.
    if (setUp_) return;
    setUp_ = true;
    const std::string name = "BarSawVertical '" + gameObject().name() + "'";
    if (engine::GameObject* bar = gameObject().FindChild(BAR_NAME)) {
        tfBarsaw = &bar->transform();
        barSaw = bar->GetComponent<BarSaw>();
    }
    if (!tfBarsaw) {
        engine::Log::Error(name + " has no child BarSaw");
        return;
    }
    currentPosY = tfBarsaw->position().y;
    engine::Transform* target = FindTargetMarker(gameObject(), TARGET_TAG);
    if (!target) engine::Log::Error(name + " has no TargetMove marker; it stays where it is");
    // Without a marker the target is the rest height, so the distance is 0.
    posYTargetMove = target ? target->position().y : currentPosY;
    distance = currentPosY - posYTargetMove;
    velocityToTarget = 1;
    // The sign becomes the spin: a bar at 5 with its marker at 2 gives distance 3 and spin 1, a
    // marker at 8 gives 3 and -1.
    if (distance < 0) {
        distance = -distance;
        velocityToTarget = -1;
    }
    FitRail(gameObject(), currentPosY, posYTargetMove);
}

void BarSawVertical::Move(float y, int spin, float value) {
    Awake();
    if (!tfBarsaw) return;
    const float speed = value > 0 ? value : MIN_SPEED;
    // Later calls reuse this time whatever their value, even from halfway: distance 3 at a first
    // speed of 1.5 makes each move last 2 seconds.
    if (timeMove < 0) timeMove = distance / speed;
    auto& tweens = runtime().tweens();
    // The old move has to go first, or two tweens would pull the bar to different heights.
    tweens.KillByOwner(&tfBarsaw->gameObject());
    BarSaw* saw = barSaw;
    engine::DoMoveY(tweens, *tfBarsaw, y, timeMove).SetEase(engine::Ease::Linear).OnComplete([saw] {
        if (saw) saw->SetSawStop();
    });
    if (barSaw) barSaw->SetSawRotate(spin);
}

void BarSawVertical::MoveByToTarget(float value) {
    Move(posYTargetMove, velocityToTarget, value);
}

void BarSawVertical::MoveByToSelf(float value) {
    Move(currentPosY, -velocityToTarget, value);
}

}  // namespace game
