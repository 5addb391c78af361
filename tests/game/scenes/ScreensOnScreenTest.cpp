/*
 * Brings the game's screens and popups to chosen moments and captures a frame of each through the
 * on-screen fixture. The tests step time by hand, open popups or fire signals on the active
 * scene's bus, and call Shot when the picture has settled or is midway. Some captures are there to
 * be looked at, while the reward and sponsor break tests also check component state and single
 * pixels. Sprites are registered once the project has started, because the menu art draws on data
 * from the project container.
 */
#include <gtest/gtest.h>

#include <cstdlib>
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
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/BallPrefab.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/core/GameStatic.h"
#include "game/core/MenuSignals.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/EconomyArt.h"
#include "game/level/CreateMap.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/scenes/MenuArt.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/SponsorBreakView.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/HudArt.h"
#include "game/ui/menu/RewardItemUI.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/popup/NoticeMessage.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/popup/PopupInformation.h"
#include "game/ui/popup/PopupPause.h"
#include "game/ui/popup/PopupRateUs.h"
#include "support/OnScreenFixture.h"

namespace game::testing {
namespace {

using Scene = GameStatic::SCENE_NAME;
using Name = PopupController::POPUP_NAME;

// Every screen and popup as the game paints it, off-screen at full size for the frames looked at.
// With ROLLICK_SCREENS_SHOT set to a path prefix, those frames are written as <prefix>_<name>.png.
class ScreensOnScreenTest : public OnScreenTest {
  protected:
    ScreensOnScreenTest() : OnScreenTest("ROLLICK_SCREENS_SHOT") {}
    void SetUp() override {
        OnScreenTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a fixture that is half built.
        if (HasFatalFailure()) return;
        // Set before the installers run, so the ad mode is in place while the project is built. It
        // is static, so TearDown has to clear it for later tests.
        SponsorBreakAds::modeOverride = "always";
        BuildRuntime();
        InstallGame(*runtime);
        MenuScenes::Install(*runtime, {true, true});
        runtime->StartProject();
        AddHudSprites(sprites);
        EconomyArt::AddSprites(sprites);
        // Needs the project container, so it has to stay after StartProject.
        MenuArt::AddSprites(sprites,
                            runtime->projectContainer().TryResolve<BallSpineInstaller::BallSpineData>());
        session = std::make_unique<LevelSession>(*runtime, LevelSession::Options{false, false, {}, true});
    }
    void TearDown() override {
        OnScreenTest::TearDown();
        SponsorBreakAds::modeOverride.reset();
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.3 s becomes 78.5 and is cut to 78.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    void Open(Scene scene) { ASSERT_TRUE(runtime->scenes().LoadSceneNow(GameStatic::SceneName(scene))); }
    PopupController& popups() { return runtime->scenes().activeContainer()->Resolve<PopupController>(); }
    engine::SignalBus& bus() { return runtime->scenes().activeContainer()->Resolve<engine::SignalBus>(); }
    SponsorBreakAds& ads() { return runtime->projectContainer().Resolve<SponsorBreakAds>(); }


};

// One continuous run through the game, so every wait counts from the state the previous one left;
// changing one shifts the moments captured after it. It states no expectations of its own and
// exists for its shots.
TEST_F(ScreensOnScreenTest, TheSplashTheLoadingScreensTheMenuAndTheMap) {
    session->StartAtSplash();
    Seconds(1.3);
    Shot("splash");
    Seconds(2.8);
    Shot("loading");
    // Steps to the menu's arrival instead of waiting a set time, with a bound of 300 frames so
    // that the loop ends in any case. The 0.7 s that follow let the loading screen fade before the
    // shot.
    for (int i = 0; i < 300 && runtime->scenes().activeScene()->name() != "MainMenu"; ++i) Frames(1);
    Seconds(0.7);
    Shot("menu");
    bus().Fire(SignalChangeStateGame(GameStatic::STATEGAME::Win, 1, 120, 3));
    Seconds(0.5);
    Shot("menu_won_coins");
    PopupRateUs* rate = popups().ShowPopup<PopupRateUs>(Name::RateUs);
    Seconds(0.4);
    Shot("rate_us");
    rate->SelectStar(3);
    // Taken without stepping a frame, so it shows the stars as SelectStar left them.
    Shot("rate_us_three_stars");
    Seconds(0.4);
    popups()
        .ShowPopup<PopupInformation>(Name::Information)
        ->SetData("Ads", "View video ads to get 1000 Coins");
    Seconds(0.4);
    Shot("information");
    // Closes the information popup so that it does not cover the notice.
    popups().Back();
    bus().Fire(DataMessage("Video Ads are unavailable at the moment!"));
    Seconds(0.7);
    Shot("notice");
    Seconds(2);
    bus().Fire(SignalTransferScene(Scene::MainMenu, Scene::MainSaga));
    // One second is inside the loading screen's hold. The next 1.3 s bring the total to 2.3 s,
    // past the hold and the fade, so the map is seen uncovered.
    Seconds(1.0);
    Shot("loading2");
    Seconds(1.3);
    Shot("saga");
}

TEST_F(ScreensOnScreenTest, EachRewardPicture) {
    Open(Scene::MainMenu);
    Frames(1);
    engine::GameObject& canvas = runtime->CreateObject("Rewards");
    canvas.AddComponent<engine::RectTransform>();
    // A high sorting order puts this canvas over the menu that is open behind it.
    canvas.AddComponent<engine::Canvas>().sortingOrder = 50;
    // Makes one centred picture of 200 by 190, which fits inside a slot of 260 by 260. The image
    // is returned by pointer because the reward item keeps its pictures that way.
    auto picture = [&](const std::string& name, engine::GameObject& parent, const char* sprite) {
        engine::GameObject& o = runtime->CreateObject(name, &parent.transform());
        o.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 190});
        auto& image = o.AddComponent<engine::Image>();
        image.sprite = sprite;
        return &image;
    };
    struct Shown {
        RewardType type;
        const char* skin;
    };
    const Shown kinds[] = {{RewardType::Coin, ""}, {RewardType::Heart, ""}, {RewardType::Skin, "a_9"},
                           {RewardType::BonusCoin, ""}, {RewardType::BonusSpin, ""}};
    // Filled row by row, so the index is row * 5 + i: items[2] is the skin in the upper row, and
    // items[9] is the bonus spin in the lower one.
    std::vector<RewardItemUI*> items;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& slot = runtime->CreateObject("Reward", &canvas.transform());
            // Slots are 300 apart and centred on the canvas: x runs from -600 to 600, and y is 200
            // for the upper row and -200 for the lower.
            slot.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                           {-600.0f + 300 * i, 200.0f - 400 * row}, {260, 260});
            slot.AddComponent<engine::Image>().color = {1, 1, 1, 0.85f};
            auto& item = slot.AddComponent<RewardItemUI>();
            // The four pictures have to be assigned before SetImage, which chooses among them. The
            // character starts without a sprite because SetImage fills it in from the skin name.
            item.objCoin = picture("Coin", slot, EconomyArt::COIN);
            item.objHeart = picture("Heart", slot, HudSprites::HEART);
            item.objTicket = picture("Ticket", slot, RewardItemUI::TICKET);
            item.objCharacter = picture("Character", slot, "");
            item.SetImage(kinds[i].type, kinds[i].skin);
            // The lower row as rewards already taken.
            item.SetState(row == 1);
            items.push_back(&item);
        }
    EXPECT_TRUE(items[2]->objCharacter->gameObject().activeSelf());
    EXPECT_FALSE(items[2]->objCoin->gameObject().activeSelf());
    EXPECT_EQ(items[2]->objCharacter->sprite, "menu/ball/ball_a_9");
    // A matching name is not enough, because the picture must also be registered with the sprite
    // library to be drawn.
    ASSERT_NE(sprites.Find(items[2]->objCharacter->sprite), nullptr) << "the skin's picture exists";
    EXPECT_TRUE(items[3]->objCoin->gameObject().activeSelf()) << "a coin multiplier shows a coin";
    EXPECT_TRUE(items[4]->objTicket->gameObject().activeSelf());
    // The taken bonus spin shows a ticket, so the ticket is grey while the hidden coin in the same
    // slot keeps its colour.
    EXPECT_TRUE(items[9]->objTicket->grey);
    EXPECT_FALSE(items[9]->objCoin->grey) << "only the pictures shown";
    Shot("reward_pictures");
}

TEST_F(ScreensOnScreenTest, PauseInEachWorldAndTheSponsorBreak) {
    for (const char* map : {"", "test_enemies_factory"}) {
        SCOPED_TRACE(map);
        // Map and level are static settings, so they are chosen before Open and are in place when
        // the level scene is built.
        CreateMap::SetTestMap(map);
        GameStatic::LEVEL = 1;
        GameStatic::CUR_LEVEL = 1;
        Open(Scene::SampleScene);
        Seconds(3);
        popups().ShowPopup<PopupPause>(Name::Pause);
        Seconds(0.4);
        const bool factory = GameStatic::CURRENT_TYPE_MAP == GameStatic::TYPEMAP::Factory;
        // Confirms that the two passes really show different worlds; otherwise both shots could be
        // of the same one.
        EXPECT_EQ(factory, *map != 0);
        Shot(factory ? "pause_factory" : "pause_grass");
    }
    // Puts the static map setting back so that later tests do not inherit the factory map.
    CreateMap::SetTestMap("");
    // The pause popup from the last pass is still open, so the clip has to load and run while the
    // level is paused.
    Seconds(ads().setting().loadSeconds);
    ASSERT_TRUE(ads().IsLoadedRewardedVideoAds());
    ads().ShowRewardedVideoAds([](bool) {});
    Seconds(1.5);
    const engine::PixelImage during = Shot("sponsor_break_during");
    // The clip has already run for 1.5 s, so waiting its full length again takes it well past the
    // end of the countdown, when Skip is due.
    Seconds(ads().setting().clipSeconds);
    const engine::PixelImage after = Shot("sponsor_break_after");
    SponsorBreakView* view = nullptr;
    // The view sits among the objects that survive scene changes, so searching the active scene's
    // roots would not find it.
    for (const auto& root : runtime->survivors().roots())
        if (auto* found = root->GetComponent<SponsorBreakView>()) view = found;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->btnSkip->gameObject().activeInHierarchy()) << "Skip is offered once the countdown ends";
    view->btnSkip->onClick.Invoke();
    EXPECT_FALSE(ads().IsClipShowing());
    // Gives the break 12 frames to leave the screen before the last picture is taken.
    Seconds(0.2);
    const engine::PixelImage back = Shot("after_sponsor_break");
    // The break covers the whole screen in its own colour, over the pause popup and the HUD.
    const engine::Color32 backdrop{0x10, 0x1a, 0x33, 0xff};
    // The points lie far apart, so a backdrop that left an edge uncovered would show. The colour
    // is compared exactly, which also fails if anything behind shines through.
    for (auto [x, y] : {std::pair{40, 40}, std::pair{960, 300}, std::pair{1880, 1040}}) {
        EXPECT_EQ(during.At(x, y), backdrop) << x << "," << y;
        EXPECT_EQ(after.At(x, y), backdrop) << x << "," << y;
        EXPECT_NE(back.At(x, y), backdrop) << "gone after Skip";
    }
}

}  // namespace
}  // namespace game::testing
