/*
 * Checks which level maps may be played and what happens to those that may not. One test puts the
 * question to LevelMapGate directly, with a small catalogue and maps written to a temporary
 * folder. The other two run the real game with the default resources pointed at that folder, and
 * expect LevelSession to log the loader's message and load no scene. SmallMap supplies the map
 * text, to which the tests add a faulty object, and LogCapture collects the errors. The resource
 * root and the log sink are shared by the whole process, so guard objects put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/level/LevelMapGate.h"
#include "game/level/map/TiledLevel.h"
#include "game/progression/LevelConfig.h"
#include "game/scenes/GameComponents.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "support/ProfileFixture.h"
#include "support/TempAssets.h"

namespace game::testing {
namespace {

// A tiny map the game can play: ground, a start and a gate; `extra` goes into its object list.
std::string SmallMap(const std::string& extra, bool gate = true) {
    // Sizes are in pixels with y running down: 20 by 16 tiles of 100 make 2000 by 1600. The ground
    // fills the lowest 400, so its top is at y 1200, and the start point at 1140 is 60 above it.
    // The extra text follows directly after the last object, so it must begin with a comma and
    // must not end with one.
    return std::string(
               R"({"type": "map", "width": 20, "height": 16, "tilewidth": 100, "tileheight": 100, "layers": [
        {"id": 1, "name": "Things", "type": "objectgroup", "objects": [
          {"id": 1, "name": "Ground", "type": "", "x": 0, "y": 1600, "polygon": [
            {"x": 0, "y": 0}, {"x": 0, "y": -400}, {"x": 2000, "y": -400}, {"x": 2000, "y": 0}]},
          {"id": 2, "name": "Start", "type": "StartPoint", "x": 200, "y": 1140, "point": true})") +
           (gate ? R"(, {"id": 3, "name": "Gate", "type": "FinishGate", "x": 1700, "y": 1200, "point": true})"
                 : "") +
           extra + "]}]}";
}

// Takes over the log for as long as it lives and keeps the messages of level Error, dropping the
// rest. The sink captures this object, so it must stay where it was created.
struct LogCapture {
    std::vector<std::string> errors;
    engine::Log::Sink previous;
    LogCapture() {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
    }
    // Gives the log back to the sink that was active before, so captures can follow one another in
    // a loop.
    ~LogCapture() { engine::Log::SetSink(previous); }
    // Joins the errors into one text, so a test can search for a message without knowing which
    // entry holds it.
    std::string All() const {
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }
};

class LevelMapGateTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        RegisterGameComponents(registry, assets.resources());
        // Four levels are listed. Tests leave level 3 without a file and ask for level 5, which is
        // not here, to tell the two answers apart.
        config.levels = {{1, LevelType::VeryEasy, "", "level_1"},
                         {2, LevelType::Easy, "", "level_2"},
                         {3, LevelType::Easy, "", "level_3"},
                         {4, LevelType::Normal, "", "level_4"}};
    }
    engine::ComponentRegistry registry;
    testing_support::TempAssets assets;
    LevelConfig config;
};

TEST_F(LevelMapGateTest, DecidesFromTheCatalogueTheFileAndTheLoader) {
    // The element templates the maps use, from the game's own assets.
    for (const char* element : {"StartPoint", "FinishGate"}) {
        // Read through the default resources but written to the temporary folder, since the check
        // below is given the latter and would not find the templates otherwise.
        auto text = engine::Resources::Default().LoadText(std::string("Elements/") + element);
        ASSERT_TRUE(text.ok()) << element;
        assets.Write(std::string("Elements/") + element + ".json", *text.value);
    }
    // Level 1 is complete, level 2 holds an object of an unknown type and level 4 has no gate. No
    // file is written for level 3.
    assets.Write("Map/level_1.tmj", SmallMap(""));
    assets.Write(
        "Map/level_2.tmj",
        SmallMap(R"(, {"id": 6, "name": "", "type": "NoSuchThing", "x": 500, "y": 1200, "point": true})"));
    assets.Write("Map/level_4.tmj", SmallMap("", false));

    struct Case {
        int level;
        LevelMapGate::Verdict verdict;
        std::string message;
    };
    // The expected text comes from the loader itself, so the table below shows that the gate
    // passes it on unchanged. The assertion after it makes sure that it names the file, the object
    // and the property.
    const std::string refused = LoadTiledLevel("Map/level_2", assets.resources(), registry).ErrorText();
    ASSERT_NE(refused.find("level_2.tmj: object 6: property 'type'"), std::string::npos) << refused;
    const Case cases[] = {
        {1, LevelMapGate::Verdict::Build, ""},
        {2, LevelMapGate::Verdict::Refused, refused},
        {3, LevelMapGate::Verdict::NoMap, "level 3 has no map yet"},
        {5, LevelMapGate::Verdict::NotListed, "level 5 is not in the level catalogue"},
    };
    for (const Case& c : cases) {
        const LevelMapGate::Result result =
            LevelMapGate::Check(config, c.level, assets.resources(), registry);
        EXPECT_EQ(result.verdict, c.verdict) << "level " << c.level;
        EXPECT_EQ(result.message, c.message) << "level " << c.level;
        // Building is allowed for the verdict Build alone; the other three verdicts must all give
        // false.
        EXPECT_EQ(result.build(), c.verdict == LevelMapGate::Verdict::Build) << "level " << c.level;
    }
    // A map that loads but cannot be played to the end (no gate) is refused with the check's words.
    const LevelMapGate::Result unplayable = LevelMapGate::Check(config, 4, assets.resources(), registry);
    EXPECT_EQ(unplayable.verdict, LevelMapGate::Verdict::Refused);
    EXPECT_NE(unplayable.message.find("level_4.tmj"), std::string::npos) << unplayable.message;
    EXPECT_NE(unplayable.message.find("FinishGate"), std::string::npos) << unplayable.message;
}

// The real game on an assets folder whose level 1 map does not load: the session refuses it with the
// loader's message and builds nothing, neither the level nor an empty one in its place.
// The game's own assets but for its maps, in the temporary folder.
void CopyAssetsButMaps(const std::filesystem::path& real, const std::filesystem::path& root) {
    // Goes through the top level only and copies each entry whole. Leaving out "Map" means that
    // the maps a test writes are the only ones the game can find.
    for (const auto& entry : std::filesystem::directory_iterator(real))
        if (entry.path().filename() != "Map")
            std::filesystem::copy(entry.path(), root / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
}

TEST_F(LevelMapGateTest, ARefusedMapIsReportedWithTheLoadersMessageAndNothingIsBuilt) {
    // Remembered before the root is changed, both as the source of the copy and as the value to
    // restore.
    const std::filesystem::path real = engine::Resources::Default().root();
    CopyAssetsButMaps(real, assets.root());
    // The fault is a friction given as a string, which the loader must report under the object's
    // id, 7.
    assets.Write("Map/level_1.tmj", SmallMap(R"(, {"id": 7, "name": "", "type": "Crate", "x": 500, "y": 1160,
        "point": true, "properties": [{"name": "friction", "type": "string", "value": "sticky"}]})"));
    engine::Resources::Default().SetRoot(assets.root());
    // Restores the root even when an assertion leaves the test early. It is declared before the
    // runtime, so it is destroyed after it, and the game never sees the folder change while it
    // runs.
    struct RootBack {
        std::filesystem::path root;
        ~RootBack() { engine::Resources::Default().SetRoot(root); }
    } back{real};

    engine::Runtime runtime;
    engine::PhysicsWorld physics(runtime, BallPrefab::PhysicsSettings());
    engine::CameraSystem cameras(runtime);
    InstallGame(runtime);
    GameplayScene::Install(runtime, {false, false});
    runtime.StartProject();
    int loads = 0;
    // Counts any scene, not just the gameplay one, from here on. The address of the counter serves
    // as the listener's key and is used to remove it before the counter goes out of scope.
    runtime.scenes().AddLoadedListener(&loads, [&loads](engine::Scene&) { ++loads; });
    // What the loader says of the map, asked after the session has had the game read it.
    LevelSession::MapVerdict(1, runtime);
    const std::string loader =
        LoadTiledLevel("Map/level_1", engine::Resources::Default(), engine::ComponentRegistry::Default())
            .ErrorText();
    ASSERT_NE(loader.find("level_1.tmj: object 7: property 'friction'"), std::string::npos) << loader;

    // Asking for 0 names no level, and the session then takes the one in the profile, set to 1
    // below, so both rounds must meet the same broken map.
    for (int asked : {1, 0}) {
        LogCapture log;
        LevelSession session(runtime, true);
        GameStatic::LEVEL.Set(1);
        EXPECT_FALSE(session.Start(asked)) << "asked for level " << asked;
        // A few frames are run so that a scene load put off to a later frame would show up in the
        // count as well.
        for (int i = 0; i < 5; ++i) runtime.Frame(engine::Time::FIXED_DELTA);
        EXPECT_NE(log.All().find(loader), std::string::npos) << log.All();
        EXPECT_EQ(loads, 0) << "no gameplay scene was loaded";
        EXPECT_FALSE(session.outcome().ended);
    }
    runtime.scenes().RemoveLoadedListeners(&loads);
    runtime.DestroyAllObjects();
}

// A test map played by name that does not load is refused the same way, not opened as an empty level;
// one that loads is played.
TEST_F(LevelMapGateTest, ARefusedTestMapIsReportedWithTheLoadersMessageAndNothingIsBuilt) {
    const std::filesystem::path real = engine::Resources::Default().root();
    CopyAssetsButMaps(real, assets.root());
    assets.Write("Map/test_broken.tmj", SmallMap(R"(, {"id": 8, "name": "", "type": "Crate", "x": 500,
        "y": 1160, "point": true, "properties": [{"name": "friction", "type": "string", "value": "sticky"}]})"));
    assets.Write("Map/test_fine.tmj", SmallMap(""));
    engine::Resources::Default().SetRoot(assets.root());
    struct RootBack {
        std::filesystem::path root;
        ~RootBack() { engine::Resources::Default().SetRoot(root); }
    } back{real};

    engine::Runtime runtime;
    engine::PhysicsWorld physics(runtime, BallPrefab::PhysicsSettings());
    engine::CameraSystem cameras(runtime);
    InstallGame(runtime);
    GameplayScene::Install(runtime, {false, false});
    runtime.StartProject();
    int loads = 0;
    runtime.scenes().AddLoadedListener(&loads, [&loads](engine::Scene&) { ++loads; });
    // The loader's words with every element component known, as the game reads its maps.
    GameInstaller::RegisterTemplateComponents();
    // Taken from the gate under the map's own name, as this map belongs to no catalogue entry.
    const std::string loader = LevelMapGate::CheckMap("test_broken").message;
    ASSERT_NE(loader.find("test_broken.tmj: object 8: property 'friction'"), std::string::npos) << loader;

    // The map named in the options decides what is played, so the level number must make no
    // difference, whether 0 or 21.
    for (int asked : {0, 21}) {
        LogCapture log;
        LevelSession session(runtime, LevelSession::Options{true, true, "test_broken", false});
        EXPECT_FALSE(session.Start(asked)) << "asked as level " << asked;
        for (int i = 0; i < 5; ++i) runtime.Frame(engine::Time::FIXED_DELTA);
        EXPECT_NE(log.All().find(loader), std::string::npos) << log.All();
        EXPECT_EQ(loads, 0) << "no gameplay scene was loaded";
    }
    {
        // The counterpart with the same options and a sound map: it starts and loads once, which
        // shows that the refusals above were due to the map and not to playing by name.
        LevelSession session(runtime, LevelSession::Options{true, true, "test_fine", false});
        EXPECT_TRUE(session.Start(0));
        for (int i = 0; i < 5; ++i) runtime.Frame(engine::Time::FIXED_DELTA);
        EXPECT_EQ(loads, 1);
    }
    // The listener refers to a local counter and the objects may still use physics and cameras, so
    // both are cleared before those locals are destroyed.
    runtime.scenes().RemoveLoadedListeners(&loads);
    runtime.DestroyAllObjects();
}

}  // namespace
}  // namespace game::testing
