/*
 * Shared helpers that turn control values, speeds and distances into tween inputs, and log by
 * element name when one cannot be used. BackAndForth ends the path: it takes a leg time, such as
 * LegTime gives, and starts the endless tween.
 */
#include "game/mechanisms/MoverParts.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"

namespace game {

float ControlValue(float value) {
    // A fallback and not a lower limit: 0, -2, NaN and infinity become 0.1, while 0.05 stays 0.05.
    return value > 0 && std::isfinite(value) ? value : MIN_CONTROL_VALUE;
}

std::string ElementName(const engine::Component& element, std::string_view kind) {
    return std::string(kind) + " '" + element.gameObject().name() + "'";
}

bool CheckSpeed(const engine::Component& element, std::string_view kind, std::string_view field,
                float speed) {
    if (speed > 0 && std::isfinite(speed)) return true;
    engine::Log::Error(ElementName(element, kind) + ": " + std::string(field) + " must be above 0 (it is " +
                       std::to_string(speed) + "); it stays still");
    return false;
}

void LogMissingPart(const engine::Component& element, std::string_view kind, std::string_view part) {
    engine::Log::Error(ElementName(element, kind) + " has no " + std::string(part) + "; it stays still");
}

float LegTime(float distance, float speed) {
    // Written as !(speed > 0) so that NaN is caught too. A distance of -3 at speed 2 gives 1.5.
    if (!(speed > 0) || !std::isfinite(distance)) return 0;
    return std::fabs(distance) / speed;
}

engine::TweenHandle BackAndForth(engine::Component& owner, std::string_view kind, engine::Transform& moving,
                                 bool vertical, float target, float legTime) {
    const float from = vertical ? moving.position().y : moving.position().x;
    if (std::fabs(target - from) < MIN_TRAVEL || !(legTime > 0) || !std::isfinite(legTime)) {
        engine::Log::Warning(ElementName(owner, kind) +
                             " has no travel to its TargetMove marker; it stays still");
        return {};
    }
    auto& tweens = owner.runtime().tweens();
    engine::TweenHandle leg = vertical ? engine::DoMoveY(tweens, moving, target, legTime)
                                       : engine::DoMoveX(tweens, moving, target, legTime);
    // Yoyo runs every second leg backwards, so the element returns to its start without a second
    // tween.
    return leg.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetOwner(owner.Owner());
}

}  // namespace game
