/*
 * Plays shipped levels with the HUD and the bonus display and looks at what reaches the screen. A
 * test starts a level, waits until its opening zoom is over, moves the ball to a chosen spot and
 * runs a set number of frames. It then takes a picture and checks pixels in it beside the state of
 * the objects, so the frame counts and pixel positions depend on the level layouts and on the
 * HUD's layout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiRenderPainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallMovement.h"
#include "game/ball/BallPrefab.h"
#include "game/camera/EffectControllers.h"
#include "game/core/GameSignals.h"
#include "game/economy/CurrencyTextUI.h"
#include "game/economy/EconomyArt.h"
#include "game/economy/UIBonusInGame.h"
#include "game/level/GameController.h"
#include "game/level/MapFactory.h"
#include "game/pickups/Coin.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/ui/HudArt.h"
#include "support/OnScreenFixture.h"

namespace game::testing {
namespace {

// The shipped levels played as the game shows them, with the HUD and the bonus display, painted
// off-screen at full size only for the frames looked at. With ROLLICK_ECONOMY_SHOT set to a path
// prefix, those frames are written as <prefix>_<name>.png.
class EconomyOnScreenTest : public OnScreenTest {
  protected:
    EconomyOnScreenTest() : OnScreenTest("ROLLICK_ECONOMY_SHOT") {}
    void SetUp() override {
        OnScreenTest::SetUp();
        if (HasFatalFailure()) return;
        AddHudSprites(sprites);
        EconomyArt::AddSprites(sprites);
    }

    // Builds a runtime and starts the given level in it. The installers have to be in before
    // StartProject(), and the subscription comes after the session has started because bus()
    // belongs to the active scene.
    void Play(int level) {
        BuildRuntime();
        InstallGame(*runtime);
        GameplayScene::Install(*runtime, {true, true});
        runtime->StartProject();
        session = std::make_unique<LevelSession>(*runtime, false);
        session->Start(level);
        bus().Subscribe<SignalStartGame>(
            this, std::function<void(const SignalStartGame&)>([this](const SignalStartGame& s) {
                if (s.state == SignalStartGame::STATE::CompleteZoomOut) opened = true;
            }));
    }
    engine::DiContainer& scene() { return *runtime->scenes().activeContainer(); }
    engine::SignalBus& bus() { return scene().Resolve<engine::SignalBus>(); }
    // Steps one frame at a time and stops at the frame in which the zoom ends, so the frame counts
    // in the tests start from the same moment. After 600 frames it gives up, and the failure ends
    // only this helper.
    void Open() {
        for (int i = 0; i < 600 && !opened; ++i) Frames(1);
        ASSERT_TRUE(opened) << "the level opened";
    }
    // Sets the ball down directly, without rolling it through the level.
    void PutBall(float x, float y) { scene().Resolve<BallMovement>().MoveToCheckPoint({x, y, 0}); }
    // Gives the first match in the order of the scene's roots, inactive objects included, or null
    // if there is none.
    template <class T>
    T* Find() {
        for (const auto& root : runtime->activeScene().roots())
            if (auto* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
    // Needs a level started by Play(), as the result is used without a null check.
    UIBonusInGame& display() { return *Find<UIBonusInGame>(); }
    // Inactive coins are included, so callers have to check for themselves which are still in
    // play.
    std::vector<Coin*> Coins() {
        return scene().Resolve<GameController>().currentMap()->gameObject().GetComponentsInChildren<Coin>(
            true);
    }

    // White pixels (text) in a box of the screen, in screen pixels from the top left.
    static int WhiteIn(const engine::PixelImage& frame, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                engine::Color32 c = frame.At(x, y);
                n += c.r > 235 && c.g > 235 && c.b > 235 ? 1 : 0;
            }
        return n;
    }
    // Clearly more blue than red, and dark in red, so white text and pale sky do not pass.
    static bool Navy(engine::Color32 c) { return c.b > c.r + 30 && c.r < 90; }

    // Stays true once set; a test plays a single level on its own fixture, so it is not reset.
    bool opened = false;
};

TEST_F(EconomyOnScreenTest, TheLevelStartAnnouncesTheBonusHearts) {
    // One heart to begin with: the level announces two more, and the balance is 3 at the end.
    GameStatic::HEART.Set(1);
    Play(1);
    Open();
    Frames(20);
    engine::PixelImage frame = Shot("start_hearts");
    EXPECT_EQ(display().txtBonus->text, "+2");
    // Positions are given from 960, the middle of the picture, so the offsets read as distances
    // from the centre.
    EXPECT_TRUE(Navy(frame.At(960 + 152, 95))) << "the panel at the top centre";
    const engine::Color32 heart = frame.At(960 - 102, 92);
    EXPECT_GT(heart.r, heart.g + 80) << "a heart in it";
    EXPECT_GT(WhiteIn(frame, 960 - 50, 60, 960 + 130, 130), 30) << "and the amount";
    // The hearts are credited after they have been announced, so the balance is read some frames
    // later.
    Frames(60);
    EXPECT_EQ(GameStatic::HEART.Get(), 3);
}

TEST_F(EconomyOnScreenTest, ATVsCoinsAreCountedUpOnTheCounter) {
    Play(2);
    Open();
    PutBall(42.5f, 4.1f);
    // The picture has to fall inside the count from 500 to 1500: earlier the counter reads 500,
    // later 1.50 K, and both are ruled out below.
    Frames(60 + 36);
    CurrencyTextUI& counter = *display().coinPlayer.Get();
    engine::PixelImage frame = Shot("coin_count");
    EXPECT_TRUE(counter.isShowDelay) << "mid-count";
    EXPECT_EQ(counter.tartgetValue, 1500);
    EXPECT_NE(counter.txtCurrency->text, "500");
    EXPECT_NE(counter.txtCurrency->text, "1.50 K");
    EXPECT_TRUE(Navy(frame.At(960 + 120, 212))) << "the counter under the panel";
    EXPECT_GT(WhiteIn(frame, 960 - 60, 180, 960 + 130, 245), 30) << "showing the balance";
}

TEST_F(EconomyOnScreenTest, TheMagnetBadgeShowsWhileCoinsFlyIn) {
    Play(4);
    Open();
    PutBall(22, 5.1f);
    // The ball stays at the first spot for 80 frames, but only 8 pass at the second, so that the
    // coins are caught on their way.
    Frames(80);
    PutBall(27.5f, 5.1f);
    Frames(8);
    int flying = 0;
    // A coin counts as flying only while it is also active, since one that has been put away may
    // still carry the mark.
    for (Coin* coin : Coins()) flying += coin->isMoveToBall && coin->gameObject().activeSelf() ? 1 : 0;
    engine::PixelImage frame = Shot("magnet");
    EXPECT_GE(flying, 2);
    ASSERT_TRUE(display().bonusMagnet.Get()->activeSelf());
    const engine::Color32 badge = frame.At(528 + 40, 95);
    EXPECT_GT(badge.b, badge.r + 30) << "the badge beside the hearts";
}

TEST_F(EconomyOnScreenTest, APickUpFloatsItsAmount) {
    Play(1);
    Open();
    PutBall(7.5f, 3.55f);
    Frames(12);
    TextCoinEffectController* text = nullptr;
    // Keeps the last active text found; with a single pick-up made, one is expected.
    for (const auto& root : runtime->activeScene().roots())
        for (auto* t : root->GetComponentsInChildren<TextCoinEffectController>(false)) text = t;
    ASSERT_NE(text, nullptr);
    // Taken before the text is compared, so that the picture is there to look at even when the
    // amount is wrong.
    engine::PixelImage frame = Shot("floating");
    EXPECT_EQ(text->textShow->text(), "+50");
}

}  // namespace
}  // namespace game::testing
