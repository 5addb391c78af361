#pragma once

#include "engine/core/Component.h"
#include "game/elements/IDealDamage.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The damage component of traps and enemies; the value comes from the template, and the enemy
// controller replaces it at set-up.
class DameController : public engine::Component, public IDealDamage {
  public:
    static void Register(engine::ComponentRegistry& registry);

    int dame = 0;

    int DealDame() override { return dame; }
    void SetDame(int value) { dame = value; }
};

}  // namespace game
