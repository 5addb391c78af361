#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The boss components templates are built from: bosses, their movements and attacks, and their looks.
void RegisterBossComponents(engine::ComponentRegistry& registry);

}  // namespace game
