/*
 * Plays the daily reward popup, its countdown and the hub's button in a running main menu, on a
 * wall clock that moves only when a test moves it. A test stores an earlier claim if it needs one,
 * opens the menu, opens the popup and then presses buttons or shifts the clock. The stored claim
 * and the clock together decide which day is on offer, and frames have to run before a change of
 * time shows. Rewards are counted from the signal on the menu's bus, not from the balances.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/WallClock.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "game/ui/menu/MainMenuController.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/core/GameStatic.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/ProjectSignals.h"
#include "game/daily/BtnDailyReward_MainMenu.h"
#include "game/daily/DailyItemUI.h"
#include "game/daily/DailyRewardController.h"
#include "game/daily/DailyRewardUIController.h"
#include "game/daily/IsoTime.h"
#include "game/daily/TimeCountDown.h"
#include "game/economy/EconomyArt.h"
#include "game/scenes/Installers.h"
#include "game/scenes/LevelSession.h"
#include "game/scenes/MenuArt.h"
#include "game/scenes/MenuScenes.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/ui/HudArt.h"
#include "game/ui/popup/PopupController.h"
#include "support/OnScreenFixture.h"

namespace game::testing {
namespace {

using Name = PopupController::POPUP_NAME;

// The main menu with the daily reward popup, on a manual wall clock, painted for the frames looked at.
// With ROLLICK_DAILY_SHOT set to a path prefix, those frames are written as <prefix>_<name>.png.
class DailyScreensTest : public OnScreenTest {
  protected:
    DailyScreensTest() : OnScreenTest("ROLLICK_DAILY_SHOT") {}
    // The second value is the local offset from UTC in seconds, one hour; Claimed() works with the
    // same 3600, so the two must change together.
    engine::ManualWallClock clock{0, 3600};
    // Puts the manual clock in place of the real one while it lives.
    std::unique_ptr<engine::ScopedWallClock> scoped;
    // Counts the reward signals heard since OpenMenu() subscribed.
    int rewards = 0;

    void SetUp() override {
        OnScreenTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        scoped = std::make_unique<engine::ScopedWallClock>(clock);
        // Tests start at noon on 10 March 2026 local time unless they set the clock again.
        clock.SetLocal(2026, 3, 10, 12, 0);
        SponsorBreakAds::modeOverride = "never";
        // This mark is kept outside the fixture, so a visit made by one test would otherwise still
        // count in the next.
        BtnDailyReward_MainMenu::ForgetFirstVisit();
        // The hub offers the day by itself only where a test asks for its first visit.
        MainMenuController::isFirstTime = false;
        BuildRuntime();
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
        // Released after the base class has torn down, so anything that asks for the time until
        // then still gets the manual clock.
        scoped.reset();
        SponsorBreakAds::modeOverride.reset();
    }
    // Stores a claim of the given day at a local time, in the form the controller keeps it.
    // SecondsFromCivil reads the fields as UTC, so the hour is taken off: 10:00 local becomes
    // 09:00 UTC, and Format adds the offset back. The tests call it before OpenMenu().
    void Claimed(int day, int y, int m, int d, int hh, int mm, int ss = 0) {
        const std::int64_t at = engine::WallClock::SecondsFromCivil(y, m, d, hh, mm, ss) - 3600;
        PlayerPrefsHelper::SetString(DailyRewardController::KEY_LAST_DAY_REWARD, IsoTime::Format(at, 3600));
        PlayerPrefsHelper::SetInt(DailyRewardController::KEY_ID_DAY_REWARD, day);
    }
    engine::DiContainer& menu() { return *runtime->scenes().activeContainer(); }
    // The subscription comes after the load because menu() is the container of the active scene. A
    // failed assertion here ends only this helper, not the test that called it.
    void OpenMenu() {
        ASSERT_TRUE(runtime->scenes().LoadSceneNow("MainMenu"));
        menu().Resolve<engine::SignalBus>().Subscribe<SignalReward>(
            this, std::function<void(const SignalReward&)>([this](const SignalReward&) { ++rewards; }));
    }
    // Runs 30 frames after asking for the popup, so that callers look at it once it has opened.
    DailyRewardUIController* Popup() {
        auto* popup = menu().Resolve<PopupController>().ShowPopup<DailyRewardUIController>(Name::DailyReward);
        Frames(30);
        return popup;
    }
    DailyRewardController& controller() { return menu().Resolve<DailyRewardController>(); }
};

// Day 2 was claimed yesterday, so day 3 is due today.
TEST_F(DailyScreensTest, ClaimableTodayLitFutureGreyThenCountingAfterTheClaim) {
    Claimed(2, 2026, 3, 9, 10, 0);
    OpenMenu();
    DailyRewardUIController* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // Fatal, because the loop below indexes seven tiles.
    ASSERT_EQ(popup->itemDailyRewards.size(), 7u);
    EXPECT_TRUE(popup->groupBtns->activeSelf());
    EXPECT_FALSE(popup->timeNextReward->activeSelf());
    // With day 3 due, tiles 0 and 1 are done, tile 2 is lit and tiles 3 to 6 are grey.
    for (int i = 0; i < 7; ++i) {
        DailyItemUI& tile = *popup->itemDailyRewards[i];
        EXPECT_EQ(tile.txtDay->text, "Day " + std::to_string(i + 1));
        EXPECT_EQ(tile.objLight->activeSelf(), i == 2) << "today is day 3";
        EXPECT_EQ(tile.objDone->activeSelf(), i < 2);
        EXPECT_EQ(tile.IsGrey(), i > 2);
    }
    EXPECT_EQ(popup->itemDailyRewards[6]->txtReward->text, "Skin");
    Shot("daily_claimable");

    // Set just before the claim, so that the count to midnight starts at a round five minutes.
    clock.SetLocal(2026, 3, 10, 23, 55);
    popup->btnClaim->onClick.Invoke();
    EXPECT_EQ(rewards, 1);
    Frames(30);
    EXPECT_FALSE(popup->gameObject().activeSelf()) << "the popup closes on a claim";
    popup = Popup();
    EXPECT_FALSE(popup->groupBtns->activeSelf());
    EXPECT_TRUE(popup->timeNextReward->activeSelf());
    // Still the full five minutes after 60 frames, because frames do not move the manual clock.
    EXPECT_EQ(popup->txtRemainTime->txtTimeRemain->text, "00:05:00");
    EXPECT_TRUE(popup->itemDailyRewards[2]->objDone->activeSelf());
    Shot("daily_counting");
    // Invoke reaches the handler even though the button's group is inactive, so the refusal has to
    // come from the claim itself.
    popup->btnClaim->onClick.Invoke();
    EXPECT_EQ(rewards, 1) << "a hidden claim button grants nothing either";
}

TEST_F(DailyScreensTest, ACountEndingInUnderASecondCompletesOnceAndOpensTheNextDay) {
    Claimed(3, 2026, 3, 10, 10, 0);
    clock.SetLocal(2026, 3, 10, 23, 59, 59);
    OpenMenu();
    DailyRewardUIController* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtRemainTime->txtTimeRemain->text, "00:00:01") << "rounded up, never 00:00:00 early";
    int updates = 0;
    // Subscribed after the popup has opened, so updates made while opening are not counted.
    controller().OnUpdateUI.Subscribe({}, [&updates] { ++updates; });
    Frames(5);
    EXPECT_EQ(updates, 0);
    // Moves the clock to 00:00:00 on 11 March; day 3 was claimed on the 10th, so day 4, tile 3,
    // lights up.
    clock.Advance(1);
    Frames(5);
    EXPECT_EQ(updates, 1) << "one evaluation at midnight, not one a frame";
    EXPECT_TRUE(popup->groupBtns->activeSelf());
    EXPECT_TRUE(popup->itemDailyRewards[3]->objLight->activeSelf());
}

TEST_F(DailyScreensTest, ACountdownRestartedFromItsOwnCallbackNeverRecurses) {
    OpenMenu();
    engine::GameObject& o = runtime->CreateObject("Count");
    o.AddComponent<engine::RectTransform>();
    auto& text = o.AddComponent<engine::Text>();
    auto& count = o.AddComponent<TimeCountDown>();
    count.txtTimeRemain = &text;
    int completed = 0;
    // The callback captures itself by reference and starts the next count from inside the end of
    // the last one. If a count could complete within SetTimeCountDown, this would call itself
    // without end.
    std::function<void()> again = [&] {
        ++completed;
        count.SetTimeCountDown(0.5, again);
    };
    count.SetTimeCountDown(0.5, again);
    EXPECT_EQ(completed, 0) << "never inside SetTimeCountDown";
    EXPECT_EQ(text.text, "00:00:01");
    Frames(3);
    EXPECT_EQ(completed, 0) << "half a second left is a second on the clock";
    clock.Advance(1);
    // The first frame ends the count and starts another of half a second; the clock then stands
    // still, so the other two frames must not end that one.
    Frames(3);
    EXPECT_EQ(completed, 1);
    // Replaces the count still pending. A length of zero also waits for a frame, and the total of
    // 2 below shows that the replaced callback did not run as well.
    count.SetTimeCountDown(0, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    clock.Advance(1);
    Frames(1);
    EXPECT_EQ(completed, 2);
    // Three days and five seconds are rounded up to whole days, and an empty callback is accepted.
    count.SetTimeCountDown(3 * 86400 + 5, {});
    EXPECT_EQ(text.text, "4 days");
}

TEST_F(DailyScreensTest, DaySevenLargeAndTheHubBadgeGoesAtTheClaimAndComesBackAtMidnight) {
    Claimed(6, 2026, 3, 9, 10, 0);
    // Has to be set before the menu loads, as SetUp turned the hub's own offer off.
    MainMenuController::isFirstTime = true;
    OpenMenu();
    engine::GameObject& hub = runtime->CreateObject("Hub");
    hub.AddComponent<engine::RectTransform>();
    hub.AddComponent<engine::Canvas>().sortingOrder = 10;
    BtnDailyReward_MainMenu& button = BtnDailyReward_MainMenu::Create(hub, {-700, 380});
    Frames(2);
    EXPECT_TRUE(button.objNotice->activeSelf());
    // The hub offered the day on its first visit in the run, and offers it only once.
    EXPECT_FALSE(BtnDailyReward_MainMenu::ShowOnFirstVisit(menu()));
    Frames(30);
    DailyRewardUIController* popup = Popup();
    EXPECT_TRUE(popup->itemDailyRewards[6]->objLight->activeSelf());
    Shot("daily_day7");
    popup->btnClaim->onClick.Invoke();
    // Checked before another frame runs: the notice goes during the claim, not at a later refresh.
    EXPECT_FALSE(button.objNotice->activeSelf());
    Frames(30);
    EXPECT_FALSE(BtnDailyReward_MainMenu::ShowOnFirstVisit(menu())) << "once a run";
    // Midnight after day 7 starts the cycle over, so the day on offer is 1 again.
    clock.SetLocal(2026, 3, 11, 0, 0);
    Frames(2);
    EXPECT_TRUE(button.objNotice->activeSelf()) << "the open hub looks again at midnight";
    EXPECT_EQ(controller().currentDayReward, 1);
    button.button->onClick.Invoke();
    Frames(30);
    // The pointer from the earlier Popup() call is used again, so the button has to reopen that
    // same object.
    EXPECT_TRUE(popup->gameObject().activeSelf()) << "the button opens the popup";
}

TEST_F(DailyScreensTest, TheKeyboardWalksThePopupAndClaims) {
    OpenMenu();
    DailyRewardUIController* popup = Popup();
    ASSERT_NE(popup, nullptr);
    engine::UiNavigation& keys = ui.navigation();
    engine::Button* claim = nullptr;
    // Twelve moves bound the walk if the claim button cannot be reached. The loop stops as soon as
    // it has the focus, so that Submit() below presses it.
    for (int i = 0; i < 12 && claim == nullptr; ++i) {
        keys.Move(engine::UiMove::Right);
        engine::Button* at = keys.focused();
        ASSERT_NE(at, nullptr);
        EXPECT_TRUE(at->gameObject().transform().IsChildOf(popup->transform())) << "only the popup's buttons";
        if (at == popup->btnClaim) claim = at;
    }
    ASSERT_NE(claim, nullptr) << "the claim button can be reached";
    Shot("daily_focus");
    EXPECT_TRUE(keys.Submit());
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace game::testing
