/*
 * Sends an iron bar back and forth between its starting height and the height of a marker. Start
 * looks up both parts, checks the configured speed, and hands the motion to BackAndForth with a
 * leg time from LegTime.
 */
#include "game/mechanisms/mover/BarIronVertical.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "game/mechanisms/MechanismParts.h"
#include "game/mechanisms/MoverParts.h"

namespace game {

void BarIronVertical::Register(engine::ComponentRegistry& registry) {
    registry.Register<BarIronVertical>("BarIronVertical");
}

void BarIronVertical::Inject(engine::DiContainer& container) {
    if (auto* configured = container.TryResolve<Setting>()) setting = *configured;
}

void BarIronVertical::Start() {
    targetMove = FindTargetMarker(gameObject(), "TargetMove");
    if (engine::GameObject* bar = gameObject().FindChild(IRON_BAR)) ironBar = &bar->transform();
    // Both lookups must succeed before any height is read; if both fail, the message names only
    // the bar.
    if (!ironBar || !targetMove) {
        LogMissingPart(*this, "BarIronVertical", !ironBar ? "child IronBar" : "TargetMove marker");
        return;
    }
    if (!CheckSpeed(*this, "BarIronVertical", "speedMove", setting.speedMove)) return;
    const float target = targetMove->position().y;
    BackAndForth(*this, "BarIronVertical", *ironBar, true, target,
                 LegTime(target - ironBar->position().y, setting.speedMove));
}

}  // namespace game
