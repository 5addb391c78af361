/*
 * Measures the way to the marker once, in Start, and hands the resulting height and time to
 * BackAndForth, which does the moving. Inject has to come first, since its speed sets the time. A
 * missing marker or a refused speed leaves the platform where it is.
 */
#include "game/mechanisms/mover/PlatformMoveVertical.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/tween/TweenManager.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void PlatformMoveVertical::Register(engine::ComponentRegistry& registry) {
    registry.Register<PlatformMoveVertical>("PlatformMoveVertical");
}

void PlatformMoveVertical::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void PlatformMoveVertical::Start() {
    engine::Transform* marker = FindTargetMarker(gameObject(), "TargetMove");
    if (!marker) {
        LogMissingPart(*this, "PlatformMoveVertical", "TargetMove marker");
        return;
    }
    if (!CheckSpeed(*this, "PlatformMoveVertical", "speedMove", setting.speedMove)) return;
    // The marker rides along with the platform, so its place is taken once, here.
    posYTargetMove = marker->position().y;
    const float d = std::fabs(posYTargetMove - transform().position().y);
    // Twice the gap, whichever side the marker is on: from y 1 to a marker at y 4, d is 3 and
    // distance is 6. The leg time is worked out from that doubled length.
    distance = 2 * d;
    timeMove = LegTime(2 * d, setting.speedMove);
    // Clears tweens this object already owns, so that none competes with the new motion for its
    // position.
    runtime().tweens().KillByOwner(&gameObject());
    BackAndForth(*this, "PlatformMoveVertical", transform(), true, posYTargetMove, timeMove);
}

}  // namespace game
