#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The lucky wheel's components, for templates (idempotent).
void RegisterWheelComponents(engine::ComponentRegistry& registry);

}  // namespace game
