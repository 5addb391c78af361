#pragma once

#include <string>
#include <string_view>

#include "engine/tween/TweenHandle.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// What a control's value reads as when it is 0 or less (a pressure button passes exactly 0): a slow
// move rather than a division by zero.
constexpr float MIN_CONTROL_VALUE = 0.1f;
float ControlValue(float value);

// "Kind 'name'", the way the self-moving elements and mechanisms name themselves in the log.
std::string ElementName(const engine::Component& element, std::string_view kind);

// True for a speed above 0; otherwise logs that `field` of the element is refused and that it stays
// still, so no tween is made with an endless or negative time.
bool CheckSpeed(const engine::Component& element, std::string_view kind, std::string_view field, float speed);

// Logs once, at set-up, that a part the element needs is missing and that it stays still.
void LogMissingPart(const engine::Component& element, std::string_view kind, std::string_view part);

// A leg time that is never NaN or infinite: 0 for no travel.
float LegTime(float distance, float speed);

// Travel shorter than this is none: an element with no way to go stands.
constexpr float MIN_TRAVEL = 1e-3f;

// Moves `moving` (world x or y) from where it is to `target` and back, `legTime` each way, linear,
// forever, owned by `owner`. Refuses (logs and returns an empty handle) a leg with no travel or no
// time, which would loop without end inside one frame.
engine::TweenHandle BackAndForth(engine::Component& owner, std::string_view kind, engine::Transform& moving,
                                 bool vertical, float target, float legTime);

}  // namespace game
