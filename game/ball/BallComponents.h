#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers "Ball", "BallUIController" (field "tryParticle", a reference) and "ParentController"
// for templates.
void RegisterBallComponents(engine::ComponentRegistry& registry);

}  // namespace game
