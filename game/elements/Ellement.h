#pragma once

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Marks an object as a level element; it has no behaviour of its own.
class Ellement : public engine::Component {
  public:
    static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
