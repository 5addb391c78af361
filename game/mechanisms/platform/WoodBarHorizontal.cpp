/*
 * Slides one bar in local x between its rest place and its marker. Whichever comes first, Start or
 * a control call, measures both ends, and later calls reuse them. Each move drops the running
 * tween and starts a new one from where the bar is.
 */
#include "game/mechanisms/platform/WoodBarHorizontal.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void WoodBarHorizontal::Register(engine::ComponentRegistry& registry) {
    registry.Register<WoodBarHorizontal>("WoodBarHorizontal");
}

void WoodBarHorizontal::Start() {
    SetUp();
}

void WoodBarHorizontal::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    woodBarHorizontal = FindChildByTagHelper::FindComponentInChildWithTag<engine::Transform>(
        &gameObject(), "WoodBarHorizontal", true);
    // The bar has to be a child; this object's own transform is turned down so that the element
    // itself is not slid.
    if (woodBarHorizontal == &transform()) woodBarHorizontal = nullptr;
    if (!woodBarHorizontal) {
        LogMissingPart(*this, "WoodBarHorizontal", "bar (a child tagged WoodBarHorizontal)");
        return;
    }
    posXBySell = woodBarHorizontal->localPosition().x;
    engine::Transform* marker = FindTargetMarker(gameObject(), "TargetMove");
    if (!marker) LogMissingPart(*this, "WoodBarHorizontal", "TargetMove marker");
    // Without a marker both ends are the rest place, so either call aims there.
    posXTargetMove = marker ? marker->localPosition().x : posXBySell;
    distance = std::fabs(posXTargetMove - posXBySell);
}

void WoodBarHorizontal::Move(bool toTarget, float value) {
    SetUp();
    const float x = toTarget ? posXTargetMove : posXBySell;
    if (!woodBarHorizontal) return;
    // Measured anew at each call, unlike the stored distance: a bar at 1 bound for 4 with a
    // ControlValue of 2 takes 1.5 seconds.
    const float d = std::fabs(woodBarHorizontal->localPosition().x - x);
    timeMove = d / ControlValue(value);
    auto& tweens = runtime().tweens();
    tweens.KillByOwner(&woodBarHorizontal->gameObject());
    engine::DoLocalMoveX(tweens, *woodBarHorizontal, x, timeMove);
}

void WoodBarHorizontal::MoveByToTarget(float value) {
    Move(true, value);
}

void WoodBarHorizontal::MoveByToSelf(float value) {
    Move(false, value);
}

}  // namespace game
