/*
 * Feeds small Tiled maps to the level checks and compares the reported problems, first through the
 * library and then through the command-line tool. Tests start from one playable map built as JSON,
 * apply a single change and pass it through parsing, conversion and the playability check. Damaged
 * maps must give exactly one line naming the file and, where one is at fault, the object; unusual
 * but valid maps must give none. The last test writes maps to a temporary directory and runs the
 * tool on them, checking its exit status and its error output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/tiled/TiledMap.h"
#include "game/level/map/TiledLevel.h"
#include "game/scenes/GameComponents.h"

namespace game {
namespace {

using nlohmann::json;

// The type, not the name, tells the markers apart, so the name stays empty.
json Point(int id, const char* type, float x, float y) {
    return {{"id", id}, {"name", ""}, {"type", type}, {"point", true}, {"x", x}, {"y", y}, {"width", 0}, {"height", 0}};
}

// Points are relative to (x, y), and y grows downwards. The default y of 640 is the bottom of the
// 10 rows of 64 pixels, so a point at -100 lies at 540, the height at which the start marker and
// the finish gate stand.
json Polygon(int id, std::vector<std::pair<float, float>> points, float x = 0, float y = 640) {
    json list = json::array();
    for (auto [px, py] : points) list.push_back({{"x", px}, {"y", py}});
    return {{"id", id}, {"name", "Ground"}, {"type", ""}, {"x", x}, {"y", y}, {"width", 0}, {"height", 0},
            {"polygon", list}};
}

// A small map that can be played: ground, a start marker, a carried platform with its end point and a
// finish gate, over the shipped element templates.
json PlayableMap() {
    json objects = json::array({
        Polygon(1, {{0, 0}, {0, -100}, {1200, -100}, {1200, 0}}),
        Point(2, "StartPoint", 100, 540),
        Point(3, "CarriedPlatform", 400, 500),
        Point(4, "TargetMove", 700, 500),
        Point(5, "FinishGate", 1000, 540),
    });
    // Index 3 is the end point with id 4, and the value 3 is an object id, not an index: it ties
    // the end point to the platform.
    objects[3]["properties"] = json::array({{{"name", "element"}, {"type", "object"}, {"value", 3}}});
    return {{"type", "map"}, {"orientation", "orthogonal"}, {"width", 20}, {"height", 10}, {"tilewidth", 64},
            {"tileheight", 64},
            {"layers", json::array({{{"id", 1}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", objects}}})}};
}

// Returns a reference into the map, so assigning to it or pushing onto it edits the map itself.
json& Objects(json& map) { return map["layers"][0]["objects"]; }

// Removes every object of the type and keeps the others in order, though their indices may shift.
void Erase(json& map, const char* type) {
    json kept = json::array();
    for (auto& o : Objects(map))
        if (o["type"] != type) kept.push_back(o);
    Objects(map) = kept;
}

// Replaces the whole property list, so an object holds just the one property set last.
void SetProperty(json& object, const char* name, const char* type, json value) {
    object["properties"] = json::array({{{"name", name}, {"type", type}, {"value", value}}});
}

class MapCheckTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterGameComponents(registry_, engine::Resources::Default()); }

    // The map's problems the way the map check reports them, one line each.
    std::vector<std::string> Problems(const json& document) {
        // The stages run in order, and a later one runs only if the earlier one gave it something
        // to work on. A map that does not parse returns the parse errors, a failed conversion
        // returns its own, and only a converted level reaches the playability check.
        std::vector<engine::TiledError> errors;
        std::optional<engine::TiledMap> map = engine::ParseTiledMap(document, "Map/check.tmj", errors);
        if (map) {
            engine::TemplateLoader loader(engine::Resources::Default(), registry_);
            TiledLevel level = ConvertTiledMap(*map, loader);
            errors = level.ok() ? CheckPlayable(level, "Map/check.tmj") : level.errors;
        }
        std::vector<std::string> lines;
        for (const auto& e : errors) lines.push_back(e.ToString());
        return lines;
    }

    engine::ComponentRegistry registry_;
};

TEST_F(MapCheckTest, RefusesMapsThatCannotBePlayedToTheEndNamingFileAndObject) {
    struct Row {
        const char* name;
        std::function<void(json&)> damage;
        const char* expected;  // the start of the one reported line
    };
    // Rows address objects by index: 0 is the ground and 2 the platform. In the bow-tie, the edge
    // from (0,0) to (400,-100) and the edge from (400,0) to (0,-300) meet at (300,-75), which are
    // the edges from points 0 and 2 named in the message.
    const std::vector<Row> rows = {
        {"no start marker", [](json& m) { Erase(m, "StartPoint"); }, "Map/check.tmj: no start marker"},
        {"no finish gate", [](json& m) { Erase(m, "FinishGate"); }, "Map/check.tmj: no finish gate"},
        {"two start markers", [](json& m) { Objects(m).push_back(Point(9, "StartPoint", 300, 540)); },
         "Map/check.tmj: object 9: a second start marker (the first is object 2)"},
        {"zero map height", [](json& m) { m["height"] = 0; },
         "Map/check.tmj: property 'height': height must be from 1"},
        {"negative map height", [](json& m) { m["height"] = -4; },
         "Map/check.tmj: property 'height': height must be from 1"},
        {"negative object height",
         [](json& m) {
             Objects(m).push_back({{"id", 9}, {"type", "Terrain"}, {"x", 0}, {"y", 100}, {"width", 50}, {"height", -20}});
         },
         "Map/check.tmj: object 9: property 'height': must not be negative"},
        {"negative object width",
         [](json& m) {
             Objects(m).push_back({{"id", 9}, {"type", "Terrain"}, {"x", 0}, {"y", 100}, {"width", -50}, {"height", 20}});
         },
         "Map/check.tmj: object 9: property 'width': must not be negative"},
        {"a bow-tie terrain outline", [](json& m) { Objects(m)[0] = Polygon(1, {{0, 0}, {400, -100}, {400, 0}, {0, -300}}); },
         "Map/check.tmj: object 1: property 'polygon': the outline crosses itself: the edges from point 0 and from "
         "point 2 meet"},
        {"an outline pinched to one point",
         [](json& m) {
             // Points 1 and 4 are both (200,-100). They are not neighbours, so the outline touches
             // itself there, unlike a point merely drawn twice in a row.
             Objects(m)[0] = Polygon(1, {{0, 0}, {200, -100}, {400, 0}, {400, -200}, {200, -100}, {0, -200}});
         },
         "Map/check.tmj: object 1: property 'polygon': the outline crosses itself"},
        {"an outline folding back on itself",
         [](json& m) { Objects(m)[0] = Polygon(1, {{0, 0}, {600, 0}, {300, 0}, {300, -100}}); },
         "Map/check.tmj: object 1: property 'polygon': the outline crosses itself"},
        {"a negative speed named by component",
         [](json& m) { SetProperty(Objects(m)[2], "AutoMoveToTarget.speedMove", "float", -2); },
         "Map/check.tmj: object 3: property 'AutoMoveToTarget.speedMove': a speed must not be negative"},
        {"a negative speed named by field", [](json& m) { SetProperty(Objects(m)[2], "speedMove", "int", -1); },
         "Map/check.tmj: object 3: property 'speedMove': a speed must not be negative"},
    };
    // Without this baseline a row could pass on a problem that the undamaged map already had.
    ASSERT_EQ(Problems(PlayableMap()), std::vector<std::string>{}) << "the undamaged map is playable";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        json map = PlayableMap();
        row.damage(map);
        std::vector<std::string> problems = Problems(map);
        // Exactly one line: a single fault must not set off further reports from later checks.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "accepted" : problems[0]);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the rest of the message may change freely.
        EXPECT_EQ(problems[0].rfind(row.expected, 0), 0u) << problems[0];
    }
}

TEST_F(MapCheckTest, AcceptsDetailedHillsRepeatedPointsAndStandingPlatforms) {
    const std::vector<std::pair<const char*, std::function<void(json&)>>> rows = {
        {"a hill of 4000 points",
         [](json& m) {
             // The x step of 0.3 brings point 4000 to 1200, the width of the ground. The surface
             // stays between -145 and -55 and x keeps rising, so the outline never crosses itself,
             // and the two points at height 0 close it below.
             std::vector<std::pair<float, float>> hill{{0, 0}};
             for (int i = 0; i <= 4000; ++i)
                 hill.push_back({i * 0.3f, -100 - 40 * std::sin(i * 0.01f) - 5 * std::sin(i * 0.37f)});
             hill.push_back({1200, 0});
             Objects(m)[0] = Polygon(1, hill);
         }},
        {"a point drawn twice", [](json& m) { Objects(m)[0] = Polygon(1, {{0, 0}, {0, -100}, {0, -100}, {1200, -100}, {1200, 0}}); }},
        {"a speed of zero", [](json& m) { SetProperty(Objects(m)[2], "AutoMoveToTarget.speedMove", "float", 0); }},
    };
    for (const auto& [name, change] : rows) {
        SCOPED_TRACE(name);
        json map = PlayableMap();
        change(map);
        std::vector<std::string> problems = Problems(map);
        EXPECT_TRUE(problems.empty()) << problems[0];
    }
}

// The program scripts/check-maps runs: one line per problem on stderr, exit 1 when any map fails.
TEST(MapCheckProgram, RefusesAnUnplayableMapAndPassesAPlayableOne) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("rollick-map-check-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Map");
    json bad = PlayableMap();
    Erase(bad, "FinishGate");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the tool reads it.
    std::ofstream(dir / "Map" / "good.tmj") << PlayableMap().dump();
    std::ofstream(dir / "Map" / "bad.tmj") << bad.dump();
    // The link leads to the running test binary, so the tool is found beside it whatever the
    // working directory is.
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "rollick_map_check";
    ASSERT_TRUE(fs::exists(tool)) << tool << " is built with the tests";
    auto run = [&](const std::string& maps, std::vector<std::string>& lines) {
        const fs::path err = dir / "stderr.txt";
        // The maps argument goes in as it is, so callers quote each path themselves and can pass
        // several.
        const std::string command = "'" + tool.string() + "' --assets '" + engine::Resources::DefaultRoot().string() +
                                    "' " + maps + " >/dev/null 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(err);
        lines.clear();
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // system returns a wait status, not an exit code. A tool ended by a signal gives -1, which
        // matches neither expected result.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::vector<std::string> lines;
    EXPECT_EQ(run("'" + (dir / "Map" / "good.tmj").string() + "'", lines), 0);
    EXPECT_TRUE(lines.empty());
    // The good map comes first and adds no line, and its success must not hide the failure of the
    // second.
    EXPECT_EQ(run("'" + (dir / "Map" / "good.tmj").string() + "' '" + (dir / "Map" / "bad.tmj").string() + "'", lines), 1);
    ASSERT_EQ(lines.size(), 1u);
    // The message carries the path as it was given on the command line.
    EXPECT_EQ(lines[0], (dir / "Map" / "bad.tmj").string() + ": no finish gate: the level cannot be won (place a FinishGate)");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game
