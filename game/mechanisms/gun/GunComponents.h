#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the guns, bullets, lasers and their pictures known to templates and maps.
void RegisterGunComponents(engine::ComponentRegistry& registry);

}  // namespace game
