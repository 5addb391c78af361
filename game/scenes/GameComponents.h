#pragma once

namespace engine {
class ComponentRegistry;
class Resources;
}  // namespace engine

namespace game {

// Makes every component the game's templates, element templates and maps use known to `registry`,
// for a program that reads them without starting the game (the map check, the fuzz harnesses).
void RegisterGameComponents(engine::ComponentRegistry& registry, engine::Resources& resources);

}  // namespace game
