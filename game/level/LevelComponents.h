#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the level's start marker (StartLevel), checkpoint posts (CheckPointController with its display
// CheckPointDataBiding, "animator"), finish gate (FinishLevel, "animator") and the level intro
// (LoadingOutInGame, "timeZoomOut", "animZoomOut", with its cover ZoomOutOverlay, "holeRadius",
// "coverRadius", "sortingLayer", "sortingOrder", "color") known to templates and maps. Names already
// registered are kept.
void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace game
