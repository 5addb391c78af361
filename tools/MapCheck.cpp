// rollick_map_check [--assets DIR] MAP.tmj...: reads each map as the game does and refuses the ones
// it could not play to the end. Element templates come from DIR (by default the assets folder the
// map's Map folder lies in). One line per problem, naming the file and the object; exit 1 when any
// map fails, 2 on a usage error.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/tiled/TiledMap.h"
#include "game/level/map/TiledLevel.h"
#include "game/scenes/GameComponents.h"

namespace {

std::vector<engine::TiledError> Check(const std::filesystem::path& file, const std::filesystem::path& assets) {
    const std::string name = file.generic_string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{name, 0, "", "cannot be read"}};
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    std::string error;
    if (!engine::ParseJsonText(text.str(), json, error)) return {{name, 0, "", error}};
    std::vector<engine::TiledError> errors;
    std::optional<engine::TiledMap> map = engine::ParseTiledMap(json, name, errors);
    if (!map) return errors;
    engine::Resources resources(assets);
    engine::ComponentRegistry registry;
    game::RegisterGameComponents(registry, resources);
    engine::TemplateLoader loader(resources, registry);
    game::TiledLevel level = game::ConvertTiledMap(*map, loader);
    return level.ok() ? game::CheckPlayable(level, name) : level.errors;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> assets;
    std::vector<std::filesystem::path> maps;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc)
            assets = argv[++i];
        else
            maps.emplace_back(argv[i]);
    }
    if (maps.empty()) {
        std::fprintf(stderr, "usage: rollick_map_check [--assets DIR] MAP.tmj...\n");
        return 2;
    }
    // Whatever the loader would log is in the problems reported below, with the map's name.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    int failed = 0;
    for (const std::filesystem::path& map : maps) {
        const std::filesystem::path root =
            assets ? *assets : std::filesystem::absolute(map).lexically_normal().parent_path().parent_path();
        std::vector<engine::TiledError> errors = Check(map, root);
        if (errors.empty()) {
            std::printf("ok: %s\n", map.generic_string().c_str());
            continue;
        }
        ++failed;
        for (const engine::TiledError& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    }
    return failed == 0 ? 0 : 1;
}
