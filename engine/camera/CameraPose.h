#pragma once

#include "engine/math/Math.h"

namespace engine {

// Where a camera looks and how much it sees (orthographic size: half the view height).
struct CameraPose {
    Vector2 position;
    float orthographicSize = 5.4f;
};

}  // namespace engine
