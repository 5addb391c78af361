#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the level screen's controls and HUD components known to templates, with the widgets they
// sit on. Names already registered are kept.
void RegisterHudComponents(engine::ComponentRegistry& registry);

}  // namespace game
