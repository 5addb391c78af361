#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiNavigation.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/EconomyArt.h"
#include "game/progression/UsersLevelRecorder.h"
#include "game/saga/MainSaga.h"
#include "game/saga/UIProgressLevel.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/scenes/MenuArt.h"
#include "game/scenes/MenuScenes.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/HudArt.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/menu/MainMenuController.h"
#include "support/OnScreenFixture.h"

namespace game::testing {
namespace {

using Scene = GameStatic::SCENE_NAME;

// The hub as the game paints it after each kind of result, with its reward popup and the keyboard
// focus. With ROLLICK_HUB_SHOT set to a path prefix, the frames are written as <prefix>_<name>.png.
class HubOnScreenTest : public OnScreenTest {
  protected:
    HubOnScreenTest() : OnScreenTest("ROLLICK_HUB_SHOT") {}
    void SetUp() override {
        OnScreenTest::SetUp();
        if (HasFatalFailure()) return;
        SponsorBreakAds::modeOverride = "always";
        MainMenuController::isFirstTime = true;
        // The day's reward would open over the hub on its first visit; these shots are of the hub itself.
        MainMenuController::onFirstTime = [](engine::DiContainer&) {};
        BuildRuntime();
        InstallGame(*runtime);
        MenuScenes::Install(*runtime, {true, true});
        runtime->StartProject();
        AddHudSprites(sprites);
        EconomyArt::AddSprites(sprites);
        UIProgressLevel::AddSprites(sprites);
        ScreenArt::AddSprites(sprites);
        MenuArt::AddSprites(sprites,
                            runtime->projectContainer().TryResolve<BallSpineInstaller::BallSpineData>());
        session = std::make_unique<LevelSession>(*runtime, LevelSession::Options{false, false, {}, true});
    }
    void TearDown() override {
        OnScreenTest::TearDown();
        MainMenuController::onFirstTime = nullptr;
        SponsorBreakAds::modeOverride.reset();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    void OpenHub(std::optional<FinishEvent> finish) {
        runtime->projectContainer().Resolve<UsersLevelRecorder>().finishEvent = finish;
        ASSERT_TRUE(runtime->scenes().LoadSceneNow(GameStatic::SceneName(Scene::MainMenu)));
    }
    engine::SignalBus& bus() { return runtime->scenes().activeContainer()->Resolve<engine::SignalBus>(); }
};

TEST_F(HubOnScreenTest, StartWinLossTheRewardPopupAndTheFocus) {
    GameStatic::LEVEL.Set(4);
    OpenHub(std::nullopt);
    Seconds(0.7);
    Shot("start");
    // The hub's ball pages through the skins not owned yet; one shown can be tried, the own one not.
    engine::GameObject* carousel = nullptr;
    for (const auto& root : runtime->scenes().activeScene()->roots())
        if (engine::GameObject* found = root->FindChild("SkinTryController")) carousel = found;
    ASSERT_NE(carousel, nullptr);
    engine::GameObject* tryIt = carousel->FindChild("BtnTry");
    ASSERT_NE(tryIt, nullptr);
    EXPECT_FALSE(tryIt->activeSelf());
    carousel->FindChild("BtnRight")->GetComponent<engine::Button>()->onClick.Invoke();
    Seconds(0.3);
    EXPECT_TRUE(tryIt->activeSelf());
    Shot("carousel");
    carousel->FindChild("BtnLeft")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(tryIt->activeSelf());
    GameStatic::LEVEL.Set(5);
    OpenHub(FinishEvent(true, 4, 2, 30, 2, false));
    Seconds(0.7);
    Shot("won");
    Seconds(4);
    Shot("won_next");
    OpenHub(FinishEvent(false, 3, 0, 0, 0, true));
    Seconds(0.7);
    Shot("lost");

    // The focus frame sits just above the focused button: restart, left of the skip, centred at
    // (810, 740) on the screen and 140 high.
    ui.navigation().Move(engine::UiMove::Right);
    ASSERT_NE(ui.navigation().focused(), nullptr);
    ASSERT_EQ(ui.navigation().focused()->gameObject().name(), "BtnRestart");
    engine::PixelImage focused = Shot("focus");
    const engine::Color32 frame = engine::Color32::From(ui.navigation().frameColor);
    EXPECT_EQ(focused.At(810, 666), frame);
    ui.navigation().HideFocus();
    EXPECT_NE(Shot("no_focus").At(810, 666), frame);

    bus().Fire(SignalReward(std::vector<RewardItem>{RewardItem{RewardType::Coin, 250}}, true,
                            CoinRewardSource::DailyReward));
    Seconds(0.5);
    Shot("reward");
}

TEST_F(HubOnScreenTest, TheMapAtTheCurrentLevelAndScrolledToTheEnd) {
    GameStatic::LEVEL.Set(12);
    runtime->projectContainer().Resolve<UsersLevelRecorder>().PassLevel(5, 2);
    ASSERT_TRUE(runtime->scenes().LoadSceneNow(GameStatic::SceneName(Scene::MainSaga)));
    Seconds(0.5);
    auto* saga = runtime->scenes().activeScene()->roots().front()->GetComponent<MainSaga>();
    ASSERT_NE(saga, nullptr);
    engine::PixelImage start = Shot("saga");
    saga->ScrollTo(GameStatic::MAX_LEVEL);
    engine::PixelImage end = Shot("saga_end");
    // Scrolled away, the screen shows other stages: far from the same picture.
    int differing = 0;
    for (int y = 200; y < 1000; y += 40)
        for (int x = 0; x < 1920; x += 40) differing += start.At(x, y) == end.At(x, y) ? 0 : 1;
    EXPECT_GT(differing, 100);
}

}  // namespace
}  // namespace game::testing
