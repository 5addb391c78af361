/*
 * Drives the skin shop, the free skin offer, the trial carousel and the hub's skin button through
 * the game's own wiring, by pressing their buttons and reading back settings and widgets. A screen
 * test starts with OpenMenu, because the active scene's container supplies the popups and the bus
 * whose messages and rewards the fixture records. GameStatic carries the coins, the current skin
 * and the skin on trial, while the project-wide SkinController knows what is owned and seen, so a
 * press on a screen is checked through both. The last test exercises the shuffle alone, without a
 * runtime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/core/GameStatic.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/EconomyArt.h"
#include "game/live/AchievementController.h"
#include "game/scenes/Installers.h"
#include "game/scenes/MenuArt.h"
#include "game/scenes/MenuScenes.h"
#include "game/services/IRewardedVideoAds.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/skin/BtnSkin_MainMenu.h"
#include "game/ui/skin/GetSkinController.h"
#include "game/ui/skin/GroupBall.h"
#include "game/skin/ListExtensions.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/skin/ScrollViewAllBall.h"
#include "game/skin/SkinController.h"
#include "game/ui/skin/SkinItemUI.h"
#include "game/ui/skin/SkinTryController.h"
#include "game/ui/skin/SkinUIController.h"
#include "game/ui/HudArt.h"
#include "game/ui/popup/PopupController.h"
#include "support/OnScreenFixture.h"

namespace game::testing {
namespace {

using Name = PopupController::POPUP_NAME;

// Videos that answer at once, earned or not.
class AnsweringVideos : public IRewardedVideoAds {
  public:
    bool ready = true;
    bool earned = true;
    int shows = 0;
    void LoadRewardedVideoAds() override {}
    bool IsLoadedRewardedVideoAds() override { return ready; }
    // The callback runs before this returns, so a test can check the result of a watched video
    // straight after pressing the button, with no frames in between.
    void ShowRewardedVideoAds(Callback callback, engine::TweenOwner) override {
        ++shows;
        if (callback) callback(earned);
    }
};

// The main menu with the skin screens over the shipped catalogue (skin 3 costs 1000 coins; skin 19 is
// won by the first mission). With ROLLICK_SKIN_SHOT set to a path prefix, the frames looked at are
// written as <prefix>_<name>.png.
class SkinScreensTest : public OnScreenTest {
  protected:
    SkinScreensTest() : OnScreenTest("ROLLICK_SKIN_SHOT") {}
    AnsweringVideos videos;
    std::vector<std::string> messages;
    std::vector<SignalReward> rewards;

    // The order matters: the runtime must exist before anything is bound, the byte source is bound
    // before the game is installed, and the project is started before the sprites are added, one
    // group of which needs the ball data resolved from the project container.
    void SetUp() override {
        OnScreenTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the rest is
        // skipped here by hand.
        if (HasFatalFailure()) return;
        // This is a static setting that would outlive the test, which is why TearDown resets it.
        SponsorBreakAds::modeOverride = "never";
        BuildRuntime();
        // The carousel's shuffle draws these bytes in turn.
        auto next = std::make_shared<std::uint8_t>(0);
        // The lambda holds the counter by shared pointer, so it lives on after SetUp returns. It
        // yields 0, 1, 2 and so on, going back to 0 after 255, which makes the carousel's order
        // the same on each run.
        runtime->projectContainer().BindInstance(SkinTryController::ByteSource{[next] { return (*next)++; }});
        InstallGame(*runtime);
        MenuScenes::Install(*runtime, {true, true});
        runtime->StartProject();
        AddHudSprites(sprites);
        EconomyArt::AddSprites(sprites);
        MenuArt::AddSprites(sprites,
                            runtime->projectContainer().TryResolve<BallSpineInstaller::BallSpineData>());
        ScreenArt::AddSprites(sprites);
    }
    void TearDown() override {
        OnScreenTest::TearDown();
        SponsorBreakAds::modeOverride.reset();
    }
    // Dereferences the active scene's container, so a scene has to be loaded first; OpenMenu does
    // that.
    engine::DiContainer& menu() { return *runtime->scenes().activeContainer(); }
    SkinController& skins() { return runtime->projectContainer().Resolve<SkinController>(); }
    void OpenMenu() {
        ASSERT_TRUE(runtime->scenes().LoadSceneNow("MainMenu"));
        auto& bus = menu().Resolve<engine::SignalBus>();
        bus.Subscribe<DataMessage>(this, std::function<void(const DataMessage&)>(
                                             [this](const DataMessage& s) { messages.push_back(s.mess); }));
        bus.Subscribe<SignalReward>(this, std::function<void(const SignalReward&)>(
                                              [this](const SignalReward& s) { rewards.push_back(s); }));
    }
    // Opens the skin screen in the loaded menu and hands it the stub videos before a test can
    // press a video button. Frames are then run so that the checks and shots see the opened popup,
    // not its first instant.
    SkinUIController& Screen() {
        auto* screen = menu().Resolve<PopupController>().ShowPopup<SkinUIController>(Name::Skin);
        EXPECT_NE(screen, nullptr);
        screen->rewardedAds = &videos;
        Frames(30);
        return *screen;
    }
    static bool Shown(engine::Button* b) { return b->gameObject().activeSelf(); }
};

TEST_F(SkinScreensTest, BuyingForCoinsNeedsThePriceAndGrantsOnlyWhatWasPaidFor) {
    OpenMenu();
    SkinUIController& screen = Screen();
    Shot("skin_owned");
    // The two amounts sit on either side of the price of 1000. With 999 the press must only
    // produce the message; with 1000 it must buy, leaving 1000 - 1000 = 0 coins. The buy button is
    // shown in both cases, so being short of coins does not hide it.
    for (int coins : {999, 1000}) {
        GameStatic::COIN = coins;
        screen.UpdateUI(3);
        ASSERT_TRUE(Shown(screen.btnBuyCoin));
        EXPECT_NE(screen.txtPrice->text.find("1000"), std::string::npos);
        EXPECT_EQ(screen.CanAfford(), coins >= 1000);
        if (coins < 1000) Shot("skin_too_dear");
        screen.btnBuyCoin->onClick.Invoke();
    }
    // Comparing the whole list also proves that the successful purchase sent no message of its
    // own.
    EXPECT_EQ(messages, std::vector<std::string>{"Not enough coins!"}) << "999 coins buy nothing";
    EXPECT_EQ(GameStatic::COIN.Get(), 0);
    EXPECT_TRUE(skins().IsOwnSkin(3));
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), 3) << "bought and selected";
    // The size is asserted because the next check indexes the first reward.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].rewards.at(0).type, RewardType::Skin);
    EXPECT_TRUE(Shown(screen.btnSelected));
    GameStatic::COIN = 5000;
    screen.UpdateUI(4);
    Shot("skin_affordable");
}

TEST_F(SkinScreensTest, ATrialShowsSelectedAndAChoiceDuringItSurvivesTheNextMenu) {
    OpenMenu();
    SkinUIController& screen = Screen();
    // Read before the trial starts, since the trial overwrites CURRENT_SKIN as well as
    // CURRENT_SKIN_TRY.
    const int own = GameStatic::CURRENT_SKIN.Get();
    screen.UpdateUI(5);
    screen.btnWatchVideo->onClick.Invoke();
    EXPECT_EQ(GameStatic::CURRENT_SKIN_TRY.Get(), 5);
    EXPECT_FALSE(skins().IsOwnSkin(5));
    EXPECT_TRUE(Shown(screen.btnSelected)) << "the skin on trial shows as selected";
    // RecoverBall is the step that ends a trial on return to the menu. Called directly, it lets
    // the test check the outcome without loading the scene again.
    skins().RecoverBall();
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), own) << "without a choice the trial ends at the next menu";

    struct Case {
        const char* what;
        std::function<void()> choose;
        int expected;
    };
    const std::vector<Case> cases = {
        {"selecting an owned skin",
         [&] {
             screen.UpdateUI(2);
             screen.btnSelect->onClick.Invoke();
         },
         2},
        {"buying one",
         [&] {
             GameStatic::COIN = 1000;
             screen.UpdateUI(3);
             screen.btnBuyCoin->onClick.Invoke();
         },
         3},
    };
    // Each case begins with a fresh trial of skin 6 and then makes a choice while it runs. For the
    // first, CURRENT_SKIN goes to 6, then to 2 on selecting, and RecoverBall must leave it at 2
    // instead of putting back the skin from before the trial.
    for (const Case& test : cases) {
        screen.UpdateUI(6);
        screen.btnWatchVideo->onClick.Invoke();
        // Confirms that the trial really took hold; otherwise the check after RecoverBall could
        // pass without anything to recover from.
        ASSERT_EQ(GameStatic::CURRENT_SKIN.Get(), 6) << test.what;
        test.choose();
        skins().RecoverBall();
        EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), test.expected) << test.what;
    }
}

TEST_F(SkinScreensTest, AMissionSkinShowsItsMissionOrThatItIsComplete) {
    OpenMenu();
    SkinUIController& screen = Screen();
    screen.UpdateUI(19);
    EXPECT_NE(screen.txtArchive->text.find("(0/10)"), std::string::npos) << screen.txtArchive->text;
    // The mission completes while its skin is not granted yet.
    auto& project = runtime->projectContainer().Resolve<engine::SignalBus>();
    // The object and the member function together identify the subscription. With this handler
    // detached, reaching the goal does not grant skin 19, so the screen still has a mission text
    // to show for it.
    project.Unsubscribe<SignalCompletedAchievement>(&skins(), &SkinController::CompletedAchievement);
    // Reports 10 passed levels in one go, which takes the mission from the 0/10 seen above to its
    // goal.
    project.Fire(SignalProgressAchievement(AchievementType::PassLevel, 10, false));
    screen.UpdateUI(19);
    EXPECT_EQ(screen.txtArchive->text, "Mission complete!");
    Shot("skin_achievement");
}

TEST_F(SkinScreensTest, TheGridMarksLockedCurrentSelectedAndNewSkins) {
    OpenMenu();
    // Unlocked before the screen opens, so the grid is first shown with a skin that is owned but
    // not yet looked at.
    skins().UnlockSkin(8, false);
    SkinUIController& screen = Screen();
    ASSERT_NE(screen.grid, nullptr);
    const auto& coin = screen.grid->coinGroup->skinUIs;
    ASSERT_EQ(coin.size(), skins().CoinBalls().size());
    EXPECT_EQ(screen.grid->achievementGroup->skinUIs.size(), skins().AchievementBalls().size());
    // Each tile is compared with the controller's answer for its own skin, so the check does not
    // depend on which skins a new player starts with.
    for (SkinItemUI* tile : coin) {
        EXPECT_EQ(tile->objLocked->activeSelf(), !skins().IsOwnSkin(tile->idBall)) << tile->idBall;
        EXPECT_EQ(tile->objCurrent->activeSelf(), tile->idBall == GameStatic::CURRENT_SKIN.Get());
        EXPECT_EQ(tile->iconUnView->activeSelf(), !skins().IsViewUnlockedBall(tile->idBall)) << tile->idBall;
    }
    // Opening the grid must not count as looking at the skin; only the press on its tile below
    // clears the mark.
    EXPECT_FALSE(skins().IsViewUnlockedBall(8)) << "unlocked unseen";
    auto tile8 = std::find_if(coin.begin(), coin.end(), [](SkinItemUI* t) { return t->idBall == 8; });
    ASSERT_NE(tile8, coin.end());
    (*tile8)->button->onClick.Invoke();
    EXPECT_EQ(screen.idSelectedBall, 8);
    EXPECT_TRUE((*tile8)->objSelected->activeSelf());
    EXPECT_FALSE((*tile8)->iconUnView->activeSelf());
    EXPECT_TRUE(skins().IsViewUnlockedBall(8));
}

TEST_F(SkinScreensTest, TheFreeSkinOfferOnlyWithASkinToGive) {
    OpenMenu();
    auto& popups = menu().Resolve<PopupController>();
    auto* offer = popups.ShowPopup<GetSkinController>(Name::GetFreeSkin);
    ASSERT_NE(offer, nullptr);
    offer->rewardedAds = &videos;
    Frames(30);
    ASSERT_TRUE(offer->gameObject().activeSelf());
    EXPECT_FALSE(offer->btnClose->gameObject().activeSelf()) << "no closing at once";
    Shot("free_skin");
    // The close button appears only after a delay: it is still hidden after the first 30 frames
    // and must be there after 180 more.
    Frames(3 * 60);
    EXPECT_TRUE(offer->btnClose->gameObject().activeSelf());
    // The id is copied now because the press below grants the skin and closes the offer.
    const int id = offer->currentBall->id;
    offer->btnWatchVideo->onClick.Invoke();
    EXPECT_TRUE(skins().IsOwnSkin(id));
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), id);
    EXPECT_FALSE(offer->gameObject().activeSelf());

    // With nothing left to give, ShowPopup is still called, but the offer must be inactive two
    // frames later.
    skins().UnlockAllBall();
    offer = popups.ShowPopup<GetSkinController>(Name::GetFreeSkin);
    Frames(2);
    EXPECT_FALSE(offer->gameObject().activeSelf()) << "every skin owned: never opens";
}

TEST_F(SkinScreensTest, TheCarouselPagesRoundFromThePlayersOwnSkin) {
    OpenMenu();
    engine::GameObject& hub = runtime->CreateObject("Hub");
    hub.AddComponent<engine::RectTransform>();
    hub.AddComponent<engine::Canvas>().sortingOrder = 10;
    SkinTryController& carousel = SkinTryController::Create(hub, {-560, -60});
    carousel.rewardedAds = &videos;
    Frames(2);
    ASSERT_FALSE(carousel.trySkins.empty());
    std::vector<int> ids, unowned;
    for (const SkinItem& s : carousel.trySkins) ids.push_back(s.id);
    for (const SkinItem& s : skins().GetTrySkins()) unowned.push_back(s.id);
    // Compares the lists in order, before sorting. The fixed byte source keeps this from failing
    // by chance on a run where a random shuffle happened to change nothing.
    EXPECT_NE(ids, unowned) << "shuffled";
    std::sort(ids.begin(), ids.end());
    std::sort(unowned.begin(), unowned.end());
    EXPECT_EQ(ids, unowned) << "the same skins";
    // Index -1 stands for the player's own skin, which is outside trySkins and has no try button.
    // Paging treats it as one more stop in a ring: left from -1 gives the last entry, right from
    // there gives -1 again, and right once more gives entry 0.
    EXPECT_EQ(carousel.currentIndexInList, -1);
    EXPECT_FALSE(carousel.btnTry->gameObject().activeSelf());
    carousel.btnLeft->onClick.Invoke();
    EXPECT_EQ(carousel.currentIdBall, carousel.trySkins.back().id) << "back from the own skin: the last";
    EXPECT_TRUE(carousel.btnTry->gameObject().activeSelf());
    carousel.btnRight->onClick.Invoke();
    EXPECT_EQ(carousel.currentIndexInList, -1) << "past the last: the own skin";
    carousel.btnRight->onClick.Invoke();
    EXPECT_EQ(carousel.currentIdBall, carousel.trySkins.front().id);
    Shot("carousel");
    carousel.btnTry->onClick.Invoke();
    EXPECT_EQ(GameStatic::CURRENT_SKIN_TRY.Get(), carousel.trySkins.front().id);
    EXPECT_EQ(GameStatic::CURRENT_SKIN.Get(), carousel.trySkins.front().id);
}

TEST_F(SkinScreensTest, TheHubSkinButtonMarksUnseenSkinsAndOpensTheScreen) {
    OpenMenu();
    engine::GameObject& hub = runtime->CreateObject("Hub");
    hub.AddComponent<engine::RectTransform>();
    hub.AddComponent<engine::Canvas>();
    BtnSkin_MainMenu& button = BtnSkin_MainMenu::Create(hub, {700, -380});
    for (int id : skins().unviewunlockedBall) skins().ViewUnlockedBall(id);
    Frames(2);
    EXPECT_FALSE(button.objNotice->activeSelf());
    // Unlocked with no screen open, so the button has to notice the change by itself within the
    // next frame.
    skins().UnlockSkin(9, false);
    Frames(1);
    EXPECT_TRUE(button.objNotice->activeSelf()) << "a skin won in the background";
    button.button->onClick.Invoke();
    Frames(30);
    auto* screen = menu().Resolve<PopupController>().ShowPopup<SkinUIController>(Name::Skin);
    ASSERT_NE(screen, nullptr);
    // Showing skin 9 on the screen is what marks it as seen; the hub button then drops its notice
    // a frame later.
    screen->UpdateUI(9);
    Frames(1);
    EXPECT_FALSE(button.objNotice->activeSelf()) << "looked at";
}

TEST(ListExtensionsTest, LongListsShuffleAndEveryEntryStays) {
    // Adding 37 gives 44, 81, 118 and so on, wrapping at 256. As 37 is odd, the sequence passes
    // through all 256 byte values before it repeats.
    std::uint8_t next = 7;
    const ListExtensions::ByteSource bytes = [&next] { return next += 37; };
    // The sizes cover the empty and one-entry lists and then both sides of 256, the number of
    // values a single byte can tell apart, where an index drawn from one byte would no longer
    // reach the whole list.
    for (std::size_t n : {0u, 1u, 2u, 255u, 256u, 300u, 1000u}) {
        std::vector<int> list(n);
        std::iota(list.begin(), list.end(), 0);
        ListExtensions::Shuffle(list, bytes);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected(n);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(sorted, expected) << n;
        // Lists of zero or one entry are always sorted, and two entries may rightly end in their
        // old order, so a change is only demanded of longer ones.
        if (n > 2) {
            EXPECT_FALSE(std::is_sorted(list.begin(), list.end())) << n;
        }
    }
}

}  // namespace
}  // namespace game::testing
