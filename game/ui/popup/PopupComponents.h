#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The popup components that the templates under Popup/ are built from.
void RegisterPopupComponents(engine::ComponentRegistry& registry);

}  // namespace game
