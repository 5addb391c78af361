#pragma once

#include <string>

namespace engine {
class DiContainer;
}

namespace game {

class LevelConfig;
class MapFactory;

// Turns a level number into a level object through MapFactory::Factory.
class CreateMap {
public:
    explicit CreateMap(engine::DiContainer& container);

    // The level's object; a number past the catalogue builds the last level, below 1 the first.
    MapFactory* CreateLevel(int level);
    // "Level N", or "to be continued" past the last level.
    std::string NamePrefab(int level) const;
    // The template path CreateLevel loads for a level: the test map's, while one is set.
    std::string TemplatePath(int level) const;

    // Makes every level the map "Map/<name>" outside the catalogue (a test map); empty goes back to
    // the catalogue. It outlives scenes, like the level number does.
    static void SetTestMap(std::string name);
    static const std::string& TestMap();

    const LevelConfig& levelConfig;

private:
    engine::DiContainer& container_;
};

}  // namespace game
