#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the enemy kinds, their movement parts, the bomb's fuse and drawing, and the enemy look for
// templates.
void RegisterEnemyComponents(engine::ComponentRegistry& registry);

}  // namespace game
