#pragma once

#include <string>

#include "engine/tween/TweenHandle.h"

namespace engine {
class Component;
}

namespace game {

// Seconds per leg of a back-and-forth over `distance` at `speed`: 0, with a log line naming the
// element and field, when the speed is 0 or less (refused) or there is no distance to cover.
float LegTime(const std::string& element, float distance, float speed);
// Turns the component's object to `targetRotate` (local degrees) and back for ever, linear, in
// `legTime` seconds a leg, owned by the component.
engine::TweenHandle StartSweep(engine::Component& owner, float targetRotate, float legTime);

}  // namespace game
