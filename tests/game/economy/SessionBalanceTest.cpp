/*
 * Runs a LevelSession on the real gameplay scene and follows the coin and heart balances from the
 * first start through won and lost levels. Start builds the runtime, its systems and the scene
 * before the session, and notes the balances between creating the session and starting its first
 * level. The tests then fire FinishEvent themselves in place of playing, and run a few frames
 * where the session has to move on to another level.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ball/BallPrefab.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefKeys.h"
#include "game/core/ProjectSignals.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "support/ProfileFixture.h"

namespace game::testing {
namespace {

// The session standing in for the main menu, on the real gameplay scene.
class SessionBalanceTest : public ProfileTest {
  protected:
    void Start(int level) {
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(animation);
        // Physics is built on the runtime, so it is created after it and released before it in
        // TearDown.
        physics = std::make_unique<engine::PhysicsWorld>(*runtime, BallPrefab::PhysicsSettings());
        InstallGame(*runtime);
        GameplayScene::Install(*runtime, {false, false});
        runtime->StartProject();
        session = std::make_unique<LevelSession>(*runtime, false);
        // Read before session->Start, so these values show what creating the session alone has set
        // up.
        coinsBeforeFirstLevel = GameStatic::COIN.Get();
        heartsBeforeFirstLevel = GameStatic::HEART.Get();
        session->Start(level);
    }
    void TearDown() override {
        // Objects go first, while the physics world and the session still exist. The check covers
        // a test that never called Start.
        if (runtime) runtime->DestroyAllObjects();
        session.reset();
        physics.reset();
        runtime.reset();
        ProfileTest::TearDown();
    }
    // Looked up anew on each call, because the active scene's container can change when the
    // session moves to another level.
    engine::SignalBus& bus() { return runtime->scenes().activeContainer()->Resolve<engine::SignalBus>(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Frame(engine::Time::FIXED_DELTA);
    }

    engine::AnimationSystem animation;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<LevelSession> session;
    // No real balance is -1, so a value that was never read cannot pass for one.
    int coinsBeforeFirstLevel = -1, heartsBeforeFirstLevel = -1;
};

TEST_F(SessionBalanceTest, ANewPlayerStartsWithTheConfiguredBalances) {
    Start(1);
    EXPECT_EQ(coinsBeforeFirstLevel, 500);
    EXPECT_EQ(heartsBeforeFirstLevel, 5);
    EXPECT_EQ(PlayerPrefsHelper::GetInt(PlayerPrefKeys::KEY_COIN, -1), 500)
        << "stored before the first level";
    EXPECT_EQ(PlayerPrefsHelper::GetInt(PlayerPrefKeys::KEY_HEART, -1), 5);
}

TEST_F(SessionBalanceTest, AWonLevelsCoinsAreBankedOnceAndALostLevelsNever) {
    // Differs from the 500 a new player gets, so a session that handed out the starting balance
    // again would be noticed.
    GameStatic::COIN.Set(1200);
    Start(1);
    EXPECT_EQ(coinsBeforeFirstLevel, 1200) << "a stored balance is kept";
    bus().Fire(FinishEvent(true, 1, 3, 150, 3, false));
    EXPECT_EQ(GameStatic::COIN.Get(), 1350);
    bus().Fire(FinishEvent(true, 1, 3, 150, 3, false));
    EXPECT_EQ(GameStatic::COIN.Get(), 1350) << "once per level";
    // Gives the session frames to bring up level 2, whose win has to count as a new one.
    Step(2);
    // The next level is playing.
    bus().Fire(FinishEvent(false, 2, 0, 0, 4, true));
    EXPECT_EQ(GameStatic::COIN.Get(), 1350) << "a lost level's coins are lost";
    Step(2);
    // The loss before must not use up the level's payment: this win still adds its 50 to 1350.
    bus().Fire(FinishEvent(true, 2, 2, 50, 1, false));
    EXPECT_EQ(GameStatic::COIN.Get(), 1400);
}

}  // namespace
}  // namespace game::testing
