#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The skin screens' components, for templates (idempotent).
void RegisterSkinComponents(engine::ComponentRegistry& registry);

}  // namespace game
