#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the switches, pressure buttons, saws, spears, presses, their value providers and pictures,
// and the cut scene known to templates and maps. Names already registered are kept.
void RegisterMechanismComponents(engine::ComponentRegistry& registry);

}  // namespace game
