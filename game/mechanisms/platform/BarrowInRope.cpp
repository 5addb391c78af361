/*
 * Translates a control's two commands into a direction and a pace for the cart, whose own
 * controller does the moving. SetUp finds the cart and track and decides once which end is the
 * target. Both commands call it first, so they work before or after Start.
 */
#include "game/mechanisms/platform/BarrowInRope.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/mechanisms/MoverParts.h"
#include "game/mechanisms/platform/BarrowMoveController.h"
#include "game/mechanisms/platform/TrackController.h"

namespace game {

void BarrowInRope::Register(engine::ComponentRegistry& registry) {
    registry.Register<BarrowInRope>("BarrowInRope");
}

void BarrowInRope::Start() {
    SetUp();
}

void BarrowInRope::SetUp() {
    if (setUp_) return;
    // Set before the search, so a cart with missing parts is logged once and not searched for
    // again.
    setUp_ = true;
    barrowMoveController = gameObject().GetComponentInChildren<BarrowMoveController>(true);
    trackController = gameObject().GetComponentInChildren<TrackController>(true);
    if (!barrowMoveController || !trackController || !trackController->HasLimits()) {
        LogMissingPart(*this, "BarrowInRope",
                       !barrowMoveController ? "cart (BarrowMoveController)"
                       : !trackController    ? "track (TrackController)"
                                             : "limits (LimitLeft and LimitRight markers)");
        return;
    }
    usable_ = true;
    const float x = barrowMoveController->XPosition();
    const float toLeft = std::fabs(x - trackController->LeftPositionX());
    const float toRight = std::fabs(trackController->RightPositionX() - x);
    // The target is the end farther from the cart's starting place: at x 2 between 0 and 10 the
    // gaps are 2 and 8, giving 1, to the right. Equal gaps also give 1.
    movementToTarget = toLeft > toRight ? -1 : 1;
}

void BarrowInRope::MoveByToTarget(float) {
    SetUp();
    if (usable_) barrowMoveController->Move(movementToTarget, true);
}

void BarrowInRope::MoveByToSelf(float) {
    SetUp();
    // The way back is the opposite direction, with the flag off for the slower pace.
    if (usable_) barrowMoveController->Move(-movementToTarget, false);
}

}  // namespace game
