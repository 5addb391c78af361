/*
 * Moves a vines object in local y between its rest height and its marker, and sizes the two vine
 * sprites from that travel. SetUp runs once, from Start or from the first control call, whichever
 * comes first. Move relies on what it measured and replaces any running tween.
 */
#include "game/mechanisms/platform/VinesController.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "game/elements/FindChildByTagHelper.h"
#include "game/mechanisms/MechanismArt.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverArt.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void VinesController::Register(engine::ComponentRegistry& registry) {
    registry.Register<VinesController>("VinesController")
        .Ref("vinesLeft", &VinesController::vinesLeft)
        .Ref("vinesRight", &VinesController::vinesRight);
}

void VinesController::Start() {
    SetUp();
}

void VinesController::SetUp() {
    if (setUp_) return;
    // Set before the search, so a failed one is logged once and not tried again.
    setUp_ = true;
    vinesObject =
        FindChildByTagHelper::FindComponentInChildWithTag<engine::Transform>(&gameObject(), "Vines", true);
    // Should the search give back this very object, it counts as missing: moving it would move the
    // whole element.
    if (vinesObject == &transform()) vinesObject = nullptr;
    if (!vinesObject) {
        LogMissingPart(*this, "VinesController", "vines (a child tagged Vines)");
        return;
    }
    posYBySell = vinesObject->localPosition().y;
    engine::Transform* marker = FindTargetMarker(gameObject(), "TargetMove");
    if (!marker) LogMissingPart(*this, "VinesController", "TargetMove marker");
    posYTargetMove = marker ? marker->localPosition().y : posYBySell;
    // A travel of 2 gives 12, used both as the sprite length and for the travel time.
    distance = std::fabs(posYTargetMove - posYBySell) * LENGTH_FACTOR;
    for (engine::SpriteRenderer* vine : {vinesLeft, vinesRight}) {
        // With no travel, or a NaN, the sprites keep the size they have.
        if (!vine || !(distance > 0)) continue;
        // The vines hang from the top of their object.
        if (auto* leafy = dynamic_cast<MoverArt*>(vine))
            leafy->Place({WIDTH_VINES, distance}, {0.5f, 0});
        else if (auto* art = dynamic_cast<MechanismArt*>(vine))
            art->Place({WIDTH_VINES, distance}, {0.5f, 0});
        else
            vine->SetSize({WIDTH_VINES, distance});
    }
}

void VinesController::Move(bool toTarget, float value) {
    SetUp();
    const float y = toTarget ? posYTargetMove : posYBySell;
    if (!vinesObject) return;
    // Distance 12 with a ControlValue of 3 gives 4 seconds, kept for both directions and also for
    // a move that starts half-way.
    if (timeMove < 0) timeMove = distance / ControlValue(value);
    auto& tweens = runtime().tweens();
    tweens.KillByOwner(&vinesObject->gameObject());
    engine::DoLocalMoveY(tweens, *vinesObject, y, timeMove);
}

void VinesController::MoveByToTarget(float value) {
    Move(true, value);
}

void VinesController::MoveByToSelf(float value) {
    Move(false, value);
}

}  // namespace game
