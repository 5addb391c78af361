#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "engine/tiled/TiledMap.h"

namespace engine {
class GameObject;
class Resources;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

// Turns a map drawn in the Tiled editor into a level template:
// - world units are map pixels divided by the map property "pixelsPerUnit" (100 when absent), y up;
// - polygons and polylines with no kind (or the kind "Terrain") become terrain on layer 10, tagged
//   "Terrain", with a PolygonCollider2D or EdgeCollider2D and drawn grass and soil;
// - any other object nests the template "Elements/<kind>"; each custom property overrides a field,
//   named "Component.field" or just "field" (the first component of the element's root having it);
//   a field no root component has is looked for on the element's descendants;
// - an object property of an element names another element for a reference field of the same name
//   ("moveByObjectControl"); "field[0]", "field[1]"... fill a list of references in that order;
// - a point object with an object property "element" is a marker: it becomes a child of that element
//   named after the marker's kind ("TargetMove"), which is also its tag, or, without one, its name;
// - the map's rectangle becomes the camera bounds, and a dead zone lies below its bottom edge.
struct TiledLevel {
    // Where a reference field of the level came from in the map, to name the map object and property
    // when building finds the referenced element unfit.
    struct Reference {
        std::string objectPath;  // of the holding object in the level template
        std::string field;
        int objectId = 0;
        std::string property;
    };

    std::shared_ptr<const engine::Template> level;
    std::vector<engine::TiledError> errors;
    // Ids of the map objects whose templates start the level (a StartLevel component) and finish
    // it (a FinishLevel component).
    std::vector<int> startMarkers, finishGates;
    std::vector<Reference> references;
    std::string file;

    bool ok() const { return level != nullptr; }
    std::string ErrorText() const;
};

constexpr float DEFAULT_MAP_PIXELS_PER_UNIT = 100.0f;
constexpr int TERRAIN_LAYER = 10;
constexpr int ELEMENT_LAYER = 11;
// The dead zone under every map: how far below the bottom edge, and what it costs (a whole heart).
constexpr float DEAD_ZONE_DEPTH = 3.0f;
constexpr int DEAD_ZONE_DAME = 3;
inline constexpr std::string_view MARKER_PROPERTY = "element";

TiledLevel ConvertTiledMap(const engine::TiledMap& map, engine::TemplateLoader& elements);

// What a converted map lacks to be played to the end: one start marker and at least one finish
// gate. Empty when it can be played.
std::vector<engine::TiledError> CheckPlayable(const TiledLevel& level, const std::string& file);

// Reads "Map/<name>" (the file assets/Map/<name>.tmj) and converts it.
TiledLevel LoadTiledLevel(std::string_view templatePath, engine::Resources& resources,
                          const engine::ComponentRegistry& registry);

// Registers the terrain art and the physics components templates of levels need.
void RegisterLevelMapComponents(engine::ComponentRegistry& registry);

// Turns the build errors that come from map references into map errors (file, object id, property);
// the others stay as they are.
std::vector<engine::TiledError> ReferenceErrors(const TiledLevel& level,
                                                std::vector<engine::TemplateError>& errors);

// Builds the level of "Map/<name>" in `scene`, left under construction for MapFactory to finish;
// null when the map cannot be used or played (its errors are logged), which includes a reference to
// an element that lacks what the field needs.
engine::GameObject* BuildTiledLevel(engine::Runtime& runtime, engine::Scene& scene,
                                    const std::string& templatePath, engine::Resources& resources,
                                    const engine::ComponentRegistry& registry);
// The same for a map already converted; the root is named `name`.
engine::GameObject* BuildConvertedLevel(engine::Runtime& runtime, engine::Scene& scene,
                                        const TiledLevel& level, const std::string& name);

// Makes MapFactory build level templates from map files; a map that cannot be used is logged with
// its errors and the factory falls back to an empty level.
void InstallTiledLevels(engine::Resources& resources, const engine::ComponentRegistry& registry);

}  // namespace game
