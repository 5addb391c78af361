#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks an object that carries what rests on it (moving platforms).
class IParent {
  public:
    virtual ~IParent() = default;
};

// The empty marker the level templates put on moving platforms.
class ParentController : public engine::Component, public IParent {};

}  // namespace game
