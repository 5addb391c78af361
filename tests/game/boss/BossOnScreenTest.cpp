/*
 * Plays whole boss levels through the real installers and session, and looks at painted frames as
 * well as at the boss's fields. Play builds the runtime, starts the map and waits until the
 * zoom-out has completed; the tests then push the boss into the states they want and take named
 * shots. Pixels of the heart bar are compared with the Heart count, so the order of forcing a
 * state, dropping the ball, waiting and shooting matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiRenderPainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallMovement.h"
#include "game/ball/BallPrefab.h"
#include "game/ball/BallRelativePosition.h"
#include "game/boss/AttackDropEnemy.h"
#include "game/boss/BossController.h"
#include "game/boss/BossStunState.h"
#include "game/boss/UIBossHeart.h"
#include "game/core/GameSignals.h"
#include "game/economy/EconomyArt.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/ui/HudArt.h"
#include "support/OnScreenFixture.h"

namespace game::testing {
namespace {

// The boss arena played as the game shows it, painted off-screen at full size for the frames looked
// at. With ROLLICK_BOSS_SHOT set to a path prefix, those frames are written as <prefix>_<name>.png.
class BossOnScreenTest : public OnScreenTest {
  protected:
    BossOnScreenTest() : OnScreenTest("ROLLICK_BOSS_SHOT") {}
    void SetUp() override {
        OnScreenTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it is checked
        // here before the sprite library is used.
        if (HasFatalFailure()) return;
        AddHudSprites(sprites);
        EconomyArt::AddSprites(sprites);
        UIBossHeart::AddSprites(sprites);
    }
    void Play(const std::string& map) {
        BuildRuntime();
        InstallGame(*runtime);
        GameplayScene::Install(*runtime, {true, true});
        runtime->StartProject();
        session = std::make_unique<LevelSession>(*runtime, LevelSession::Options{false, true, map});
        ASSERT_TRUE(session->Start(20));
        // The bus is looked up through the active scene's container, so the listener is added
        // after the session has started and before any frame runs that could complete the
        // zoom-out.
        bus().Subscribe<SignalStartGame>(
            this, std::function<void(const SignalStartGame&)>([this](const SignalStartGame& s) {
                if (s.state == SignalStartGame::STATE::CompleteZoomOut) opened = true;
            }));
        // The cap of 900 frames turns a level that never opens into a failed assertion instead of
        // an endless loop.
        for (int i = 0; i < 900 && !opened; ++i) Frames(1);
        ASSERT_TRUE(opened);
    }
    engine::DiContainer& scene() { return *runtime->scenes().activeContainer(); }
    engine::SignalBus& bus() { return scene().Resolve<engine::SignalBus>(); }
    template <class T>
    T* Find() {
        for (const auto& root : runtime->activeScene().roots())
            if (auto* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    void PutBallOnBoss() {
        BossController* boss = Find<BossController>();
        const engine::Vector3 at = boss->transform().position();
        engine::Rigidbody2D* body =
            scene().Resolve<BallRelativePosition>().BallObject()->GetComponent<engine::Rigidbody2D>();
        // The old velocity is cleared so the ball falls from rest, and the body is woken because a
        // sleeping one would hang where it was put.
        body->SetVelocity({0, 0});
        body->SetPosition({at.x, at.y + 2.2f});
        body->WakeUp();
    }
    // Low green and blue are required too, since a white or yellow pixel also has a high red
    // value.
    static bool Red(engine::Color32 c) { return c.r > 150 && c.g < 110 && c.b < 110; }

    bool opened = false;
};

TEST_F(BossOnScreenTest, TheFightAsThePlayerSeesIt) {
    Play("test_boss");
    Frames(20);
    Shot("appear");
    Frames(120);
    BossController* boss = Find<BossController>();
    ASSERT_NE(boss, nullptr);
    engine::PixelImage full = Shot("walk");
    // The fill spans the bar from 640 to 1240 at y 95 (bar centre at x 1000).
    EXPECT_TRUE(Red(full.At(1200, 95))) << "a full red bar at the top centre";
    // Stun is forced because it is the state in which a landing costs a heart; waiting for it
    // would mean sitting through a full walk and attack.
    boss->GotoState(boss->stunState.get());
    Frames(30);
    Shot("stun");
    PutBallOnBoss();
    for (int i = 0; i < 60 && boss->Heart == 3; ++i) Frames(1);
    ASSERT_EQ(boss->Heart, 2);
    Frames(4);
    Shot("hit_coins");
    Frames(40);
    engine::PixelImage hurt = Shot("coins_back");
    // The 600 pixel fill gives 200 to each of three hearts and empties from the right. At 2 hearts
    // it ends near x 1040, so 1200 is bare and 800 still red.
    EXPECT_FALSE(Red(hurt.At(1200, 95))) << "the bar's last third emptied";
    EXPECT_TRUE(Red(hurt.At(800, 95)));
    auto* drop = boss->gameObject().GetComponent<AttackDropEnemy>();
    // The attack is started directly on its component, outside the boss's attack state, with the
    // jump and the delay turned off so that the four enemies are in view after 40 frames.
    drop->isJumping = false;
    drop->attackDelayTime = 0;
    drop->numberEnemy = 4;
    drop->StartAttack();
    Frames(40);
    Shot("enemies_drop");
    Frames(200);
    // Set by hand so that the next landing is the last one; the stun must be entered again because
    // the first hit ended it.
    boss->Heart = 1;
    boss->GotoState(boss->stunState.get());
    Frames(10);
    PutBallOnBoss();
    for (int i = 0; i < 60 && boss->Heart == 1; ++i) Frames(1);
    ASSERT_EQ(boss->Heart, 0);
    Frames(20);
    engine::PixelImage beaten = Shot("die");
    EXPECT_EQ(Find<UIBossHeart>(), nullptr) << "the bar went with the last heart";
    EXPECT_FALSE(Red(beaten.At(800, 95))) << "and is no longer drawn";
}

TEST_F(BossOnScreenTest, TheFactoryArenaBossIsSteel) {
    Play("test_boss_factory");
    Frames(140);
    BossController* boss = Find<BossController>();
    ASSERT_NE(boss, nullptr);
    // The skin is read only after a change of state, which also shows that switching animation
    // keeps it.
    boss->GotoState(boss->stunState.get());
    Frames(20);
    Shot("factory_stun");
    EXPECT_EQ(boss->skeletonAnimation->skin(), "factory");
}

}  // namespace
}  // namespace game::testing
