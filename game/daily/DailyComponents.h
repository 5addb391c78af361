#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The daily reward screens' components, for templates (idempotent).
void RegisterDailyComponents(engine::ComponentRegistry& registry);

}  // namespace game
