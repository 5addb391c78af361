#pragma once

#include "engine/core/Component.h"
#include "game/elements/IParent.h"

namespace game {

// The empty marker the level templates put on moving platforms.
class ParentController : public engine::Component, public IParent {};

}  // namespace game
