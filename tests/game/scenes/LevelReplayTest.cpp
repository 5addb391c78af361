/*
 * Plays a small test map without a window from a fixed key script, writes the run down as text,
 * and plays that text back in a second game to compare the two. GameRun builds the same systems in
 * the same order for both sides, so a difference can only come from the inputs. Record fills the
 * text, Parse turns it into a ReplayFile, and Replay feeds that file to a new GameRun until the
 * level ends, the file runs out or a check disagrees. The other tests shift one input to see where
 * the difference is reported, and drive a test map through a win and a reload.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/render/RenderSystem.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayFile.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameSignals.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/level/CreateMap.h"
#include "game/level/GameController.h"
#include "game/level/MapFactory.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelReplayProbe.h"
#include "game/scenes/LevelSession.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

using Entries = std::map<std::string, std::string, std::less<>>;

// The game as `rollick --headless --map test_replay` plays it: the input layer, the widget bridge, the
// widgets and the HUD, the gameplay scene on the small test map and a one-level session, one physics
// step a frame, over a profile of its own.
struct GameRun {
    engine::KeyValueStore store;
    engine::InputSystem input;
    engine::UiSystem ui;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::UiInputBridge> bridge;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::CameraSystem> cameras;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<LevelSession> session;
    std::unique_ptr<LevelReplayProbe> probe;

    // The order matters here. The store is put in place and the static game state reset before any
    // system exists, so a second GameRun in one test starts like a new process. Input, bridge, UI
    // and animation are then added in the order the frame needs them, and the project is started
    // before the session, which needs its services. The probe comes last because it looks at both
    // the runtime and the session.
    explicit GameRun(bool oneLevel = true) {
        PlayerPrefsHelper::SetStore(&store);
        GameStatic::ResetForNewProcess();
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(input);
        bridge = std::make_unique<engine::UiInputBridge>(input, ui.events());
        runtime->AddSystem(*bridge);
        runtime->AddSystem(ui);
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, BallPrefab::PhysicsSettings());
        // Cameras move the view and its left wall; the renderer tells elements when they come into view.
        cameras = std::make_unique<engine::CameraSystem>(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime);
        GameplayScene::ConfigureSortingLayers(*render);
        InstallGame(*runtime);
        GameplayScene::Install(*runtime, {true, false});
        runtime->StartProject();
        session =
            std::make_unique<LevelSession>(*runtime, LevelSession::Options{false, oneLevel, "test_replay"});
        session->Start(0);
        probe = std::make_unique<LevelReplayProbe>(*runtime, *session);
    }
    // Objects go first, while the systems they may still call exist; the rest follows in reverse
    // order of construction. The runtime holds a reference to the bridge, so the bridge must
    // outlive it. The preferences let go of the store last, since the store is a member and dies
    // right after this body.
    ~GameRun() {
        runtime->DestroyAllObjects();
        probe.reset();
        session.reset();
        render.reset();
        cameras.reset();
        physics.reset();
        runtime.reset();
        bridge.reset();
        PlayerPrefsHelper::SetStore(nullptr);
    }
    bool Ended() const { return session->outcome().ended; }
    // Each frame advances by exactly one fixed step, which ties frame numbers to game time: at 50
    // frames a second, frame 150 is 3.00 s.
    void Frame() { runtime->Frame(engine::Time::FIXED_DELTA); }
};

// The player's keys as the window delivers them, between frames: roll right, jump the gap, jump
// the spikes.
void PressKeys(engine::InputState& keys, long frame) {
    // Right is not released again, so the script makes five input events in all: Right down, then
    // two presses and two releases of Space.
    if (frame == 2) keys.KeyDown(engine::Key::Right);
    if (frame == 71 || frame == 116) keys.KeyDown(engine::Key::Space);
    if (frame == 85 || frame == 129) keys.KeyUp(engine::Key::Space);
}

// Twelve seconds of game time. A run that gets stuck stops here with its outcome not ended, and
// the test fails instead of hanging.
constexpr long MAX_FRAMES = 600;

struct Result {
    LevelSession::Outcome outcome;
    Entries profile;
    long frames = 0;
};

// Frames count from 1: the number is raised before the keys are pressed, so a key of frame 71 is
// seen by the 71st call of Frame. The recorder looks after each frame, and Finish must come before
// the text is taken, or the closing check would be lacking.
Result Record(std::string& text) {
    GameRun run;
    std::ostringstream out;
    engine::InputRecorder recorder(run.input, out, {{"map", "test_replay"}, {"one-level", ""}},
                                   run.probe.get());
    long frame = 0;
    while (!run.Ended() && frame < MAX_FRAMES) {
        PressKeys(run.input.keys(), ++frame);
        run.Frame();
        recorder.AfterFrame(run.runtime->time());
    }
    recorder.Finish(run.runtime->time());
    text = out.str();
    return {run.session->outcome(), run.store.Entries(), frame};
}

struct Replayed : Result {
    bool diverged = false;
    long long divergedAt = 0;
    std::string divergence;
};

// No keys are pressed here: the player is attached to the same input system and supplies the
// recorded ones. Of the three conditions that stop the loop, the last keeps the frame count at the
// first check that disagreed.
Replayed Replay(const engine::ReplayFile& file) {
    GameRun run;
    engine::ReplayPlayer player(run.input, file, run.probe.get());
    Replayed r;
    while (!run.Ended() && r.frames < file.LastFrame() && !player.diverged()) {
        run.Frame();
        player.AfterFrame(run.runtime->time());
        ++r.frames;
    }
    // The player is told how many frames were really played before its verdict is read below.
    player.Finish(r.frames);
    r.outcome = run.session->outcome();
    r.profile = run.store.Entries();
    r.diverged = player.diverged();
    r.divergedAt = player.divergedAt();
    r.divergence = player.divergence();
    return r;
}

// Uses EXPECT because ASSERT needs a function returning void. A text that does not parse gives an
// empty file, with the text and its first error in the failure message.
engine::ReplayFile Parse(const std::string& text) {
    std::vector<engine::ReplayError> errors;
    auto file = engine::ReplayFile::Parse(text, errors);
    EXPECT_TRUE(file) << text << (errors.empty() ? "" : errors[0].ToString());
    return file ? *file : engine::ReplayFile{};
}

class LevelReplayTest : public ProfileTest {
  protected:
    // The test map is set through a static call and would otherwise outlast this test in the same
    // process.
    void TearDown() override {
        CreateMap::SetTestMap("");
        ProfileTest::TearDown();
    }
};

TEST_F(LevelReplayTest, AScriptedRunReplaysToTheSameOutcomeTimeAndProfile) {
    std::string text;
    const Result recorded = Record(text);
    ASSERT_TRUE(recorded.outcome.ended) << "the scripted run finishes the test map";
    ASSERT_TRUE(recorded.outcome.won);
    EXPECT_EQ(recorded.outcome.stars, 3);
    EXPECT_FALSE(recorded.profile.empty()) << "the win is kept in the profile";

    engine::ReplayFile file = Parse(text);
    EXPECT_EQ(file.inputs.size(), 5u) << text;
    EXPECT_GE(file.checks.size(), 4u) << "once a second and at the end";
    const Replayed replayed = Replay(file);
    EXPECT_FALSE(replayed.diverged) << replayed.divergence;
    EXPECT_TRUE(replayed.outcome.won);
    EXPECT_EQ(replayed.outcome.stars, recorded.outcome.stars);
    // Compared exactly, not within a tolerance: both runs add up the same fixed steps, so even the
    // last bit of the time must agree.
    EXPECT_EQ(replayed.outcome.levelSeconds, recorded.outcome.levelSeconds);
    EXPECT_EQ(replayed.frames, recorded.frames);
    EXPECT_EQ(replayed.profile, recorded.profile);
}

TEST_F(LevelReplayTest, AChangedInputIsReportedAtTheFirstCheckAfterIt) {
    std::string text;
    Record(text);
    engine::ReplayFile file = Parse(text);
    // The spikes jump (frame 116) comes 4 frames late: until then the run is the recorded one.
    bool moved = false;
    // The step moves along with the frame, one behind it, as 119 steps are done when frame 120
    // begins. The release of the key at frame 129 stays later than the new press, so the inputs
    // remain in order.
    for (auto& in : file.inputs)
        if (in.frame == 116 && in.event == engine::InputEvent::Pressed(engine::Control::Jump)) {
            in.frame = 120;
            in.step = 119;
            moved = true;
        }
    ASSERT_TRUE(moved) << text;
    std::vector<long long> checks;
    for (const auto& c : file.checks) checks.push_back(c.frame);
    ASSERT_GE(checks.size(), 3u);
    // Checks fall on frames 50, 100 and 150. The change takes effect between 116 and 120, so 100
    // must still agree and 150 is the first that can differ.
    ASSERT_EQ(checks[2], 150) << "checks a second apart at 50 frames a second";

    const Replayed replayed = Replay(file);
    ASSERT_TRUE(replayed.diverged);
    EXPECT_EQ(replayed.divergedAt, 150);
    // Searching backwards from position 0 tests for a prefix. The ball's recorded and replayed
    // values follow it and are left open.
    EXPECT_EQ(replayed.divergence.rfind("frame 150 (3.00 s of game time): ball differs (recorded ", 0), 0u)
        << replayed.divergence;
    EXPECT_NE(replayed.divergence.find("the last check that agreed was at frame 100"), std::string::npos)
        << replayed.divergence;
    EXPECT_EQ(replayed.frames, 150) << "nothing is played past the difference";
}

TEST_F(LevelReplayTest, ATestMapPlaysOutsideTheCatalogueAndAgainAfterItEnds) {
    EXPECT_TRUE(LevelSession::HasTestMap("test_replay"));
    // Besides the empty and the missing name, names with a slash or a space are refused, even
    // where they point at a catalogue map.
    for (const char* name :
         {"", "no_such_map", "../Map/level_1", "level_1/../level_2", "Map/level_1", "level 1"})
        EXPECT_FALSE(LevelSession::HasTestMap(name)) << name;

    GameRun run(false);
    // Looked up again on each call, because the win below loads a new scene with its own container
    // and controller.
    auto map = [&run] {
        return run.runtime->scenes().activeContainer()->Resolve<GameController>().currentMap();
    };
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->gameObject().name(), "Map/test_replay");
    EXPECT_EQ(run.session->level(), 1) << "a test map plays as level 1 unless told otherwise";
    run.Frame();
    // The win is announced by hand instead of played. The next frame brings the new scene, whose
    // clock must read under 0.1 s, the length of five frames.
    run.runtime->scenes().activeContainer()->Resolve<engine::SignalBus>().Fire(
        FinishEvent(true, 1, 3, 0, 0, false));
    run.Frame();
    EXPECT_TRUE(run.session->outcome().won);
    EXPECT_EQ(GameStatic::CUR_LEVEL, 1) << "the test map again, not level 2";
    EXPECT_EQ(map()->gameObject().name(), "Map/test_replay");
    EXPECT_LT(run.session->LevelSeconds(), 0.1) << "in a scene loaded afresh";
}

}  // namespace
}  // namespace game::testing
