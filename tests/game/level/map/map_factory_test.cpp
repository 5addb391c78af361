/*
 * Builds levels through the factory that the fixture's scene resolves, so loading, construction
 * and logging are exercised together. A test first calls PlayLevel, then Build creates a further
 * map by path and the test reads its transform tree. LogCapture takes over the shared log sink
 * around a build, which turns logged messages into something to assert on. The last test also
 * swaps the root of the default resources, shared state that it puts back before asserting.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "support/GameFixture.h"
#include "game/level/MapFactory.h"

namespace game::testing {
namespace {

// Collects what the level builder logs while alive.
struct LogCapture {
    std::vector<std::string> errors;
    engine::Log::Sink previous;
    // The sink holds this object's address, so a capture must stay where it was constructed until
    // its destructor puts the previous sink back.
    LogCapture() {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level != engine::LogLevel::Info) errors.emplace_back(message);
        });
    }
    ~LogCapture() { engine::Log::SetSink(previous); }
};

class MapFactoryLevelTest : public GameTest {
  protected:
    MapFactory* Build(const std::string& path) { return scene().Resolve<MapFactory::Factory>().Create(path); }
};

TEST_F(MapFactoryLevelTest, EveryShippedMapBuildsALevel) {
    PlayLevel(1, 1);
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::DefaultRoot() / "Map"))
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path().stem().string());
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(maps.empty());
    for (const auto& name : maps) {
        LogCapture log;
        MapFactory* map = Build("Map/" + name);
        ASSERT_NE(map, nullptr) << name;
        // The message is streamed only when the check fails, so errors[0] is read only when an
        // entry exists.
        EXPECT_TRUE(log.errors.empty()) << name << ": " << log.errors[0];
        int terrain = 0;
        for (int i = 0; i < map->transform().childCount(); ++i) {
            engine::GameObject& child = map->transform().GetChild(i)->gameObject();
            if (child.tag() == "Terrain" && child.GetComponent<engine::Collider2D>()) ++terrain;
        }
        EXPECT_GT(terrain, 0) << name << " has no terrain";
    }
}

TEST_F(MapFactoryLevelTest, SampleMapTiesItsMarkerToItsElement) {
    PlayLevel(1, 1);
    MapFactory* map = Build("Map/level_test");
    EXPECT_EQ(map->gameObject().name(), "Map/level_test");
    engine::Transform* marker = map->transform().Find("Lift/TargetMove");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->position().y - marker->parent()->position().y, 1.5f, 1e-4f);
}

TEST_F(MapFactoryLevelTest, ARejectedMapGivesAnEmptyLevelAndALoggedReason) {
    PlayLevel(1, 1);
    const auto root =
        std::filesystem::temp_directory_path() /
        ("rollick-map-factory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Map");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Build reads it.
    std::ofstream(root / "Map" / "broken.tmj")
        << R"({"type": "map", "width": 4, "height": 4, "tilewidth": 32, "tileheight": 32, "layers": [
             {"id": 1, "name": "Things", "type": "objectgroup", "objects": [
               {"id": 6, "name": "", "type": "NoSuchThing", "x": 0, "y": 0, "width": 10, "height": 10}]}]})";
    const auto assets = engine::Resources::Default().root();
    engine::Resources::Default().SetRoot(root);
    LogCapture log;
    MapFactory* map = Build("Map/broken");
    // Put back before the assertions: a failing ASSERT_NE returns from the test at once and would
    // leave later tests with a deleted folder as root.
    engine::Resources::Default().SetRoot(assets);
    std::filesystem::remove_all(root);

    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->gameObject().name(), "Map/broken");
    EXPECT_EQ(map->transform().childCount(), 0);
    std::string all;
    for (const auto& e : log.errors) all += e + "\n";
    EXPECT_NE(all.find("broken.tmj: object 6: property 'type'"), std::string::npos) << all;
    runtime().Frame(1.0f / 60.0f);  // the game carries on with the empty level
    EXPECT_TRUE(map->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
