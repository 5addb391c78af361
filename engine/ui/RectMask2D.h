#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the drawing of everything below this object to its rectangle, and stops the pointer from
// reaching the clipped-away parts (a scroll view's visible window).
class RectMask2D : public Component {};

}  // namespace engine
