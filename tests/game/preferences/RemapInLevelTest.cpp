/*
 * Plays a small test level headless and remaps controls in it, once through RemapCapture directly
 * and once through the settings screen. RemapRun builds the whole chain by hand: key events enter
 * the InputSystem, the bridge links it to the UI, and a LevelSession runs the level with its ball.
 * The preferences are attached to the same InputState, so a remap has to show up in the live
 * mapping, in the kept preferences and in how the game reacts. Time passes only when a test calls
 * Frames or Tap, so waits are counted in frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/anim/AnimationSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RemapCapture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/UiInputBridge.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/level/CreateMap.h"
#include "game/preferences/PreferencesService.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/settings/SettingsPopup.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

// The small test map played headless through the input layer, as `--map test_replay` plays it.
struct RemapRun {
    engine::KeyValueStore store;
    engine::InputSystem input;
    engine::UiSystem ui;
    engine::AnimationSystem animation;
    PreferencesService preferences;
    std::unique_ptr<engine::UiInputBridge> bridge;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::CameraSystem> cameras;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<LevelSession> session;

    RemapRun() {
        // The helper gets a pointer to this run's own store, and the static game state is reset,
        // before any system is built. The destructor takes the pointer back so that it does not
        // outlive the store.
        PlayerPrefsHelper::SetStore(&store);
        GameStatic::ResetForNewProcess();
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(input);
        bridge = std::make_unique<engine::UiInputBridge>(input, ui.events());
        runtime->AddSystem(*bridge);
        runtime->AddSystem(ui);
        runtime->AddSystem(animation);
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, BallPrefab::PhysicsSettings());
        cameras = std::make_unique<engine::CameraSystem>(*runtime);
        render = std::make_unique<engine::RenderSystem>(*runtime);
        GameplayScene::ConfigureSortingLayers(*render);
        preferences.AttachInput(&input.keys());
        runtime->projectContainer().BindInstance(preferences.comfort());
        // The service is bound as a shared_ptr although preferences is a plain member of this
        // struct. The empty deleter lets the container share it without ever deleting it.
        runtime->projectContainer().BindInstance(
            std::shared_ptr<PreferencesService>(&preferences, [](PreferencesService*) {}));
        InstallGame(*runtime);
        GameplayScene::Install(*runtime, {true, false});
        runtime->StartProject();
        session = std::make_unique<LevelSession>(*runtime, LevelSession::Options{false, true, "test_replay"});
        session->Start(0);
    }
    ~RemapRun() {
        // Objects go first, while the systems they may use still exist. The rest is torn down
        // against the order of construction, since session, render, cameras and physics were each
        // built on *runtime. The bridge goes after the runtime, which was handed it as a system.
        runtime->DestroyAllObjects();
        session.reset();
        render.reset();
        cameras.reset();
        physics.reset();
        runtime.reset();
        bridge.reset();
        PlayerPrefsHelper::SetStore(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Frame(engine::Time::FIXED_DELTA);
    }
    // A key pressed and let go between two frames.
    void Tap(engine::Key key) {
        // The key is down for one whole frame and up for another, so a tap costs two frames and
        // two taps in a row stay separate presses.
        input.keys().KeyDown(key);
        Frames(1);
        input.keys().KeyUp(key);
        Frames(1);
    }
    // Takes the first root of the active scene that is tagged Ball and has a Rigidbody2D. If there
    // is none, the test is marked failed but goes on with 0, since a fatal ASSERT cannot be used
    // in a function that returns a value.
    float BallX() {
        engine::Scene* scene = runtime->scenes().activeScene();
        if (scene)
            for (const auto& root : scene->roots())
                if (root->tag() == "Ball")
                    if (auto* body = root->GetComponent<engine::Rigidbody2D>()) return body->position().x;
        ADD_FAILURE() << "no ball";
        return 0;
    }
};

class RemapInLevelTest : public ProfileTest {
  protected:
    void TearDown() override {
        CreateMap::SetTestMap("");
        ProfileTest::TearDown();
    }
};

TEST_F(RemapInLevelTest, ARemappedKeyRollsTheBallAndTheOldKeyNoLongerDoes) {
    RemapRun run;
    run.Frames(60);  // the ball lands on the start marker
    engine::InputState& keys = run.input.keys();
    {
        engine::RemapCapture capture(keys);
        std::optional<engine::RemapCapture::Result> result;
        capture.Begin(engine::Control::Right, engine::ControlDevice::Keys, 0,
                      [&](const engine::RemapCapture::Result& r) { result = r; });
        keys.KeyDown(engine::Key::K);
        run.Frames(1);
        keys.KeyUp(engine::Key::K);
        ASSERT_TRUE(result);
        // The capture changed the mapping inside the InputState; this call makes the preferences
        // take that mapping over.
        run.preferences.ControlsChangedInInput();
    }
    EXPECT_EQ(run.preferences.preferences().controls.ControlOf(engine::InputBinding::Of(engine::Key::K)),
              engine::Control::Right);
    // K was pressed for the capture, so ten frames pass with no key held before the starting
    // position is read.
    run.Frames(10);
    const float before = run.BallX();
    keys.KeyDown(engine::Key::Right);
    run.Frames(60);
    keys.KeyUp(engine::Key::Right);
    const float afterOld = run.BallX();
    EXPECT_NEAR(afterOld, before, 0.05f) << "the arrow key no longer rolls the ball";
    // Both keys are held for the same 60 frames: the old one may shift the ball by at most 0.05,
    // the new one has to move it by more than 1 to the right.
    keys.KeyDown(engine::Key::K);
    run.Frames(60);
    keys.KeyUp(engine::Key::K);
    EXPECT_GT(run.BallX(), afterOld + 1) << "K rolls it right";
}

TEST_F(RemapInLevelTest, TheSettingsScreenRemapsBySwappingCancelsAndResetsByKeyboard) {
    RemapRun run;
    run.Frames(30);
    engine::Scene* scene = run.runtime->scenes().activeScene();
    ASSERT_NE(scene, nullptr);
    auto* popups = scene->container() ? scene->container()->TryResolve<PopupController>() : nullptr;
    ASSERT_NE(popups, nullptr);
    SettingsPopup* screen = SettingsPopup::Open(*popups);
    ASSERT_NE(screen, nullptr);
    run.Frames(30);
    ASSERT_EQ(screen->state(), Popup::State::Shown);
    EXPECT_EQ(screen->CellText(engine::Control::Jump, engine::ControlDevice::Keys, 0), "Space");
    EXPECT_EQ(screen->CellText(engine::Control::Jump, engine::ControlDevice::Pad, 0), "Pad A");

    // The first Down shows the highlight on the shake row; four more reach Jump.
    for (int i = 0; i < 5; ++i) run.Tap(engine::Key::Down);
    EXPECT_EQ(run.ui.navigation().focused(),
              screen->CellButton(engine::Control::Jump, engine::ControlDevice::Keys, 0));
    run.Tap(engine::Key::Enter);
    ASSERT_TRUE(screen->capturing());
    EXPECT_EQ(screen->CellText(engine::Control::Jump, engine::ControlDevice::Keys, 0), "Press a key");
    // Before this tap the Left key belonged to the Left control and Space to Jump. Jump takes the
    // Left key, so the Left control receives Space in exchange instead of losing its key.
    run.Tap(engine::Key::Left);
    EXPECT_FALSE(screen->capturing());
    EXPECT_EQ(screen->CellText(engine::Control::Jump, engine::ControlDevice::Keys, 0), "Left");
    EXPECT_EQ(screen->CellText(engine::Control::Left, engine::ControlDevice::Keys, 0), "Space") << "swapped";
    EXPECT_EQ(screen->status(), "Jump is now Left; Left took Space");
    EXPECT_EQ(run.preferences.preferences().controls.ControlOf(engine::InputBinding::Of(engine::Key::Left)),
              engine::Control::Jump)
        << "the preferences keep what the screen did";
    EXPECT_EQ(run.ui.navigation().focused(),
              screen->CellButton(engine::Control::Jump, engine::ControlDevice::Keys, 0))
        << "the captured Left arrow did not move the focus";

    // This is the swapped mapping, not the defaults, so the check after Escape shows that
    // cancelling keeps the earlier change.
    const engine::ControlMapping before = run.input.keys().mapping();
    run.Tap(engine::Key::Enter);
    ASSERT_TRUE(screen->capturing());
    run.Tap(engine::Key::Escape);
    EXPECT_FALSE(screen->capturing());
    EXPECT_EQ(run.input.keys().mapping(), before);
    EXPECT_EQ(screen->state(), Popup::State::Shown) << "the cancelling Escape does not also close the screen";

    screen->ResetControls();
    EXPECT_EQ(run.input.keys().mapping(), engine::ControlMapping::Defaults());
    EXPECT_EQ(run.preferences.preferences().controls, engine::ControlMapping::Defaults());

    // Up four times climbs from Jump's key to the shake row; Right then Enter picks "Reduced".
    for (int i = 0; i < 4; ++i) run.Tap(engine::Key::Up);
    EXPECT_EQ(run.ui.navigation().focused(), screen->ShakeButton(ShakeStep::Full));
    run.Tap(engine::Key::Right);
    EXPECT_EQ(run.ui.navigation().focused(), screen->ShakeButton(ShakeStep::Reduced));
    run.Tap(engine::Key::Enter);
    EXPECT_EQ(run.preferences.comfort()->step, ShakeStep::Reduced);
    // No capture is running now, so this Escape closes the popup, unlike the one above, and 30
    // frames let it finish closing.
    run.Tap(engine::Key::Escape);
    run.Frames(30);
    EXPECT_EQ(screen->state(), Popup::State::Hidden) << "Back closes the screen";
}

}  // namespace
}  // namespace game::testing
