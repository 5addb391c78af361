/*
 * Moves one bar in local y between its rest height and its marker. SetUp measures the two heights
 * once, and both control calls go through Move, which needs them. The first move also settles the
 * travel time that later moves reuse.
 */
#include "game/mechanisms/platform/WoodBarVertical.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void WoodBarVertical::Register(engine::ComponentRegistry& registry) {
    registry.Register<WoodBarVertical>("WoodBarVertical");
}

void WoodBarVertical::Start() {
    SetUp();
}

void WoodBarVertical::SetUp() {
    if (setUp_) return;
    // Marked done even if the bar is then not found, so later calls neither search nor log again.
    setUp_ = true;
    woodBarVertical = FindChildByTagHelper::FindComponentInChildWithTag<engine::Transform>(
        &gameObject(), "WoodBarVertical", true);
    if (woodBarVertical == &transform()) woodBarVertical = nullptr;
    if (!woodBarVertical) {
        LogMissingPart(*this, "WoodBarVertical", "bar (a child tagged WoodBarVertical)");
        return;
    }
    posYBySell = woodBarVertical->localPosition().y;
    engine::Transform* marker = FindTargetMarker(gameObject(), "TargetMove");
    if (!marker) LogMissingPart(*this, "WoodBarVertical", "TargetMove marker");
    posYTargetMove = marker ? marker->localPosition().y : posYBySell;
    distance = std::fabs(posYTargetMove - posYBySell);
}

void WoodBarVertical::Move(bool toTarget, float value) {
    SetUp();
    const float y = toTarget ? posYTargetMove : posYBySell;
    if (!woodBarVertical) return;
    // Distance 6 with a ControlValue of 3 fixes 2 seconds, and a later value of 6 leaves it at 2.
    // A time of 0, from a missing marker, counts as set too.
    if (timeMove < 0) timeMove = distance / ControlValue(value);
    auto& tweens = runtime().tweens();
    tweens.KillByOwner(&woodBarVertical->gameObject());
    engine::DoLocalMoveY(tweens, *woodBarVertical, y, timeMove);
}

void WoodBarVertical::MoveByToTarget(float value) {
    Move(true, value);
}

void WoodBarVertical::MoveByToSelf(float value) {
    Move(false, value);
}

}  // namespace game
