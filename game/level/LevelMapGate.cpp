/*
 * Decides whether a level can be built by passing it through stages, from catalogue entry to map
 * file to loaded map to playability, and stops at the first stage that fails. The catalogue check
 * turns a level number into a map name and hands it to the map check. The shorter overloads supply
 * the default resources and a registry filled on demand.
 */
#include "game/level/LevelMapGate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/level/map/TiledLevel.h"
#include "game/progression/LevelConfig.h"

namespace game {

LevelMapGate::Result LevelMapGate::CheckMap(const std::string& name, engine::Resources& resources,
                                            const engine::ComponentRegistry& registry) {
    const std::string path = "Map/" + name;
    // An empty name is caught first, as the path would then be just "Map/".
    if (name.empty() || !resources.Resolve(path, {".tmj"}).ok())
        return {Verdict::NoMap, name + " has no map yet"};
    TiledLevel level = LoadTiledLevel(path, resources, registry);
    if (!level.ok()) return {Verdict::Refused, level.ErrorText()};
    std::string text;
    // All playability problems are gathered, one to a line, so a map's author sees them together
    // instead of one per attempt.
    for (const auto& e : CheckPlayable(level, resources.Resolve(path, {".tmj"}).file))
        text += (text.empty() ? "" : "\n") + e.ToString();
    if (!text.empty()) return {Verdict::Refused, text};
    return {Verdict::Build, ""};
}

LevelMapGate::Result LevelMapGate::Check(const LevelConfig& config, int level, engine::Resources& resources,
                                         const engine::ComponentRegistry& registry) {
    const std::string number = std::to_string(level);
    const LevelConfigItem* item = config.GetLevel(level);
    if (!item) return {Verdict::NotListed, "level " + number + " is not in the level catalogue"};
    Result result = CheckMap(item->prefabName, resources, registry);
    // The map check words this message with the map's name; here it is reworded with the level
    // number. Refusals keep their own text.
    if (result.verdict == Verdict::NoMap) result.message = "level " + number + " has no map yet";
    return result;
}

namespace {

engine::ComponentRegistry& GameRegistry() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
    // One name stands for its whole group: if it is present, the group is taken as registered.
    // This makes repeated calls harmless.
    if (!registry.IsRegistered("TerrainArt")) RegisterLevelMapComponents(registry);
    // Elements are bodies and colliders too, whoever registered the terrain.
    if (!registry.IsRegistered("Rigidbody2D")) engine::RegisterPhysicsComponents(registry);
    return registry;
}

}  // namespace

LevelMapGate::Result LevelMapGate::Check(const LevelConfig& config, int level) {
    return Check(config, level, engine::Resources::Default(), GameRegistry());
}

LevelMapGate::Result LevelMapGate::CheckMap(const std::string& name) {
    return CheckMap(name, engine::Resources::Default(), GameRegistry());
}

}  // namespace game
