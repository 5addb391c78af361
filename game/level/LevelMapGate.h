#pragma once

#include <string>

namespace engine {
class ComponentRegistry;
class Resources;
}  // namespace engine

namespace game {

class LevelConfig;

// The one place that decides whether a level is built: the catalogue lists it, its map file exists,
// and the map loads and can be played to the end. A level that is refused stays in the catalogue; it
// is never built empty. Adding the map file later makes it buildable with no code change.
class LevelMapGate {
  public:
    enum class Verdict { Build, NotListed, NoMap, Refused };
    struct Result {
        Verdict verdict = Verdict::NotListed;
        // Why the level is not built: "level N is not in the level catalogue", "level N has no map
        // yet", or, for a map that does not load, the loader's own message (file, object, property).
        std::string message;
        bool build() const { return verdict == Verdict::Build; }
    };

    static Result Check(const LevelConfig& config, int level, engine::Resources& resources,
                        const engine::ComponentRegistry& registry);
    // The same for the map "Map/<name>" outside the catalogue (a test map).
    static Result CheckMap(const std::string& name, engine::Resources& resources,
                           const engine::ComponentRegistry& registry);
    // With the game's own assets and component registry.
    static Result Check(const LevelConfig& config, int level);
    static Result CheckMap(const std::string& name);
};

}  // namespace game
