/*
 * Sends a disc to and fro along one world axis between two limits. OnEnable finds the disc and its
 * marker and turns their positions into the limits and a first direction. Update then picks a sign
 * from the disc's position each frame and leaves the actual moving and turning to
 * SawMoveController.
 */
#include "game/mechanisms/saw/SawRotate.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/mechanisms/MechanismArt.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/saw/SawMoveController.h"

namespace game {

void SawRotate::Register(engine::ComponentRegistry& registry) {
    registry.Register<SawRotate>("SawRotate")
        .Field("isVertical", &SawRotate::isVertical)
        .Ref("sawMoveController", &SawRotate::sawMoveController)
        .Ref("sawRotate", &SawRotate::sawRotate)
        .Ref("target", &SawRotate::target);
}

void SawRotate::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<SawRotateSetting>()) setting = *configured;
}

float SawRotate::Along(const engine::Transform& t) const {
    return isVertical ? t.position().y : t.position().x;
}

void SawRotate::OnEnable() {
    const std::string name = "SawRotate '" + gameObject().name() + "'";
    if (!target) target = FindTargetMarker(gameObject(), "TargetMove");
    // An unset disc defaults to the move controller's own transform, so setting the controller
    // alone is enough.
    if (!sawRotate && sawMoveController) sawRotate = &sawMoveController->transform();
    if (!sawRotate || !sawMoveController) {
        engine::Log::Error(name + " has no disc (sawRotate with a SawMoveController)");
        return;
    }
    if (!target) engine::Log::Error(name + " has no TargetMove marker; it turns where it stands");
    const float disc = Along(*sawRotate);
    const float end = target ? Along(*target) : disc;
    // The marker may lie on either side of the disc. With the disc at x = 2 and the marker at x =
    // -3, the limits are -3 and 2 and the disc first heads for the minimum.
    limitMin = std::min(disc, end);
    limitMax = std::max(disc, end);
    isMoveToMin = end < disc;
    isMoveToMax = !isMoveToMin;
    if (isVertical)
        FitTrack(gameObject(), {sawRotate->position().x, limitMin}, {sawRotate->position().x, limitMax});
    else
        FitTrack(gameObject(), {limitMin, sawRotate->position().y}, {limitMax, sawRotate->position().y});
}

void SawRotate::Update() {
    if (!sawRotate || !sawMoveController) return;
    if (isMoveToMax) {
        movement = 1;
        if (Along(*sawRotate) >= limitMax) {
            isMoveToMax = false;
            isMoveToMin = true;
        }
    }
    // Tested after the maximum branch and not as its else, so a disc reaching limitMax gets
    // movement -1 in the same frame. At limitMin the flags flip here, but +1 is first used on the
    // next frame.
    if (isMoveToMin) {
        movement = -1;
        if (Along(*sawRotate) <= limitMin) {
            isMoveToMin = false;
            isMoveToMax = true;
        }
    }
    sawMoveController->Move(isVertical, setting.speedMove, movement, setting.speedRotate);
}

}  // namespace game
