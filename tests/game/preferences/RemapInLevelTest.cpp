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
#include "engine/ui/UiSystem.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/level/CreateMap.h"
#include "game/preferences/PreferencesService.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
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
        InstallGame(*runtime);
        GameplayScene::Install(*runtime, {true, false});
        runtime->StartProject();
        session = std::make_unique<LevelSession>(*runtime, LevelSession::Options{false, true, "test_replay"});
        session->Start(0);
    }
    ~RemapRun() {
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
        run.preferences.ControlsChangedInInput();
    }
    EXPECT_EQ(run.preferences.preferences().controls.ControlOf(engine::InputBinding::Of(engine::Key::K)),
              engine::Control::Right);
    run.Frames(10);
    const float before = run.BallX();
    keys.KeyDown(engine::Key::Right);
    run.Frames(60);
    keys.KeyUp(engine::Key::Right);
    const float afterOld = run.BallX();
    EXPECT_NEAR(afterOld, before, 0.05f) << "the arrow key no longer rolls the ball";
    keys.KeyDown(engine::Key::K);
    run.Frames(60);
    keys.KeyUp(engine::Key::K);
    EXPECT_GT(run.BallX(), afterOld + 1) << "K rolls it right";
}

}  // namespace
}  // namespace game::testing
