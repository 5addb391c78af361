/*
 * Reads a marker's place along one axis, hides the marker, and starts the ground moving between
 * its own place and that coordinate. The isVertical flag picks the axis for the target, the
 * distance and the motion alike, so the three must agree.
 */
#include "game/mechanisms/mover/TerrainMove.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void TerrainMove::Register(engine::ComponentRegistry& registry) {
    registry.Register<TerrainMove>("TerrainMove").Field("isVertical", &TerrainMove::isVertical);
}

void TerrainMove::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void TerrainMove::Start() {
    targetMove = FindTargetMarker(gameObject(), "TargetMove");
    if (!targetMove) {
        LogMissingPart(*this, "TerrainMove", "TargetMove marker");
        return;
    }
    targetPosition = isVertical ? targetMove->position().y : targetMove->position().x;
    // Hidden only after its coordinate is stored, and before the speed check, so the marker
    // disappears even when the ground stays still.
    targetMove->gameObject().SetActive(false);
    if (!CheckSpeed(*this, "TerrainMove", "speedMove", setting.speedMove)) return;
    // The distance keeps its sign: ground at x 5 with a marker at x 2 gives −3.
    distance = targetPosition - (isVertical ? transform().position().y : transform().position().x);
    time = LegTime(distance, setting.speedMove);
    BackAndForth(*this, "TerrainMove", transform(), isVertical, targetPosition, time);
}

}  // namespace game
