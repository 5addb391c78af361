#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the self-moving elements, the chains, the switch-driven platforms and the water with
// the template registry.
void RegisterMoverComponents(engine::ComponentRegistry& registry);

}  // namespace game
