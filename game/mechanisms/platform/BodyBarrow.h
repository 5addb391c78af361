#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the body of a rope cart.
class BodyBarrow : public engine::Component {};

}  // namespace game
