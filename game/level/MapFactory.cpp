/*
 * Turns a template path into a level object with a MapFactory at its root. The work of building
 * the tree goes to a replaceable builder held in one shared slot, which starts out as the map-file
 * loader. Create calls that builder, falls back to an empty root, makes sure the component is
 * there and then finishes construction.
 */
#include "game/level/MapFactory.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReaders.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Resources.h"
#include "engine/di/DiContainer.h"
#include "game/level/map/TiledLevel.h"

namespace game {

namespace {
// Levels are map files unless a caller installs another builder.
MapFactory::TemplateBuilder DefaultBuilder() {
    return [](engine::Runtime& runtime, engine::Scene& scene, const std::string& templatePath) {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
        // The map loader needs its component types registered first; the check skips this on later
        // builds.
        if (!registry.IsRegistered("TerrainArt")) RegisterLevelMapComponents(registry);
        return BuildTiledLevel(runtime, scene, templatePath, engine::Resources::Default(), registry);
    };
}

MapFactory::TemplateBuilder& Builder() {
    // Built on first use and shared by all callers, so a builder set through SetTemplateBuilder
    // stays in force for later levels until it is replaced.
    static MapFactory::TemplateBuilder builder = DefaultBuilder();
    return builder;
}
}  // namespace

void MapFactory::Register(engine::ComponentRegistry& registry) {
    registry.Register<MapFactory>("MapFactory")
        .Custom("world", [](MapFactory& map, const nlohmann::json& value, std::string& error) {
            // Matching is exact: "grass" is an error. On an error `world` keeps the value it had.
            std::string name;
            if (!engine::ReadValue(value, name, error)) return false;
            if (name == "Grass") {
                map.world = GameStatic::TYPEMAP::Grass;
            } else if (name == "Factory") {
                map.world = GameStatic::TYPEMAP::Factory;
            } else {
                error = "a world is Grass or Factory, not '" + name + "'";
                return false;
            }
            return true;
        });
}

void MapFactory::SetTemplateBuilder(TemplateBuilder builder) {
    Builder() = builder ? std::move(builder) : DefaultBuilder();
}

MapFactory* MapFactory::Create(engine::DiContainer& container, const std::string& templatePath) {
    engine::Runtime& runtime = container.Resolve<engine::Runtime>();
    engine::Scene& scene = runtime.activeScene();
    engine::GameObject* root = nullptr;
    if (Builder()) root = Builder()(runtime, scene, templatePath);
    if (!root) {
        engine::Log::Warning("level template '" + templatePath +
                             "' could not be built; building an empty level");
        root = &runtime.CreateUnderConstruction(templatePath, nullptr, &scene);
    }
    // A root built from a map may already carry this component with its `world` set, so one is
    // added only when it is missing.
    MapFactory* map = root->GetComponent<MapFactory>();
    if (!map) map = &root->AddComponent<MapFactory>();
    // This comes after the component is added, so that MapFactory is part of the tree when the
    // container is passed over it.
    runtime.FinishConstruction(*root, &container);
    return map;
}

}  // namespace game
