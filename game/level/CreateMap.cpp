/*
 * Picks the template path for a level number and has the container's map factory build it. A test
 * map name, held in one static string shared by every CreateMap, takes precedence over the
 * catalogue.
 */
#include "game/level/CreateMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/progression/LevelConfig.h"
#include "game/level/MapFactory.h"

namespace game {

CreateMap::CreateMap(engine::DiContainer& container)
    : levelConfig(container.Resolve<LevelConfig>()), container_(container) {}

namespace {
std::string& TestMapName() {
    // A local static is built on first use, so it is ready whatever the start order of other
    // statics.
    static std::string name;
    return name;
}
}  // namespace

void CreateMap::SetTestMap(std::string name) {
    TestMapName() = std::move(name);
}

const std::string& CreateMap::TestMap() {
    return TestMapName();
}

std::string CreateMap::TemplatePath(int level) const {
    if (!TestMap().empty()) return "Map/" + TestMap();
    // With 10 levels, 15 becomes 10 and 0 becomes 1. An empty catalogue gives 0, then 1.
    int k = std::min(level, static_cast<int>(levelConfig.levels.size()));
    if (k < 2) k = 1;
    if (const LevelConfigItem* item = levelConfig.GetLevel(k)) return "Map/" + item->prefabName;
    // An id gap in the catalogue: there is no template to name, so the level is built empty.
    engine::Log::Warning("level " + std::to_string(k) + " is not in the level catalogue");
    return "Map/missing_level_" + std::to_string(k);
}

MapFactory* CreateMap::CreateLevel(int level) {
    return container_.Resolve<MapFactory::Factory>().Create(TemplatePath(level));
}

std::string CreateMap::NamePrefab(int level) const {
    // With 10 levels, level 10 tests 9 < 10 and is named; level 11 tests 10 < 10 and is not.
    if (level - 1 < static_cast<int>(levelConfig.levels.size())) return "Level " + std::to_string(level);
    return "to be continued";
}

}  // namespace game
