#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the level's start marker (StartLevel), checkpoint posts (CheckPointController with its display
// CheckPointDataBiding, "animator") and finish gate (FinishLevel, "animator") known to templates and
// maps. Names already registered are kept.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace game
