/*
 * Drives the wheel popup inside a real main menu and checks what pays for a spin, which sector is
 * drawn and what prize is announced. A test loads the menu, takes the popup, queues a roll where
 * the sector matters, presses a button through its onClick and steps frames at 60 a second.
 * Prizes, messages and rating requests come back as signals, which the fixture collects. Chance,
 * time and videos are under the test's control: rolls come from a queue, the day from a manual
 * clock, and video outcomes from callbacks the test fires itself.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ball/look/BallSpineInstaller.h"
#include "game/core/GameStatic.h"
#include "game/core/MenuSignals.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/core/ProjectSignals.h"
#include "game/economy/EconomyArt.h"
#include "game/economy/RewardedVideo.h"
#include "game/scenes/Installers.h"
#include "game/scenes/MenuArt.h"
#include "game/scenes/MenuScenes.h"
#include "game/services/IRewardedVideoAds.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/skin/ScreenArt.h"
#include "game/skin/SkinController.h"
#include "game/skin/UserSkin.h"
#include "game/ui/HudArt.h"
#include "game/ui/popup/PopupController.h"
#include "game/wheel/BtnLuckySpin_MainMenu.h"
#include "game/wheel/CreateSpinItems.h"
#include "game/wheel/ItemLuckySpinUI.h"
#include "game/wheel/LuckySpinController.h"
#include "game/wheel/LuckySpinSetting.h"
#include "game/wheel/LuckySpinUIController.h"
#include "support/OnScreenFixture.h"

namespace game::testing {
namespace {

using Name = PopupController::POPUP_NAME;

// Videos the test plays: ready or not, and the test reports each show's outcome, as often as it likes.
class HeldVideos : public IRewardedVideoAds {
  public:
    bool ready = true;
    int shows = 0;
    // Callbacks stay here in show order even after a report, so a test can report the same show
    // twice.
    std::vector<Callback> pending;
    void LoadRewardedVideoAds() override {}
    bool IsLoadedRewardedVideoAds() override { return ready; }
    void ShowRewardedVideoAds(Callback callback, engine::TweenOwner) override {
        ++shows;
        pending.push_back(std::move(callback));
    }
    void Report(bool earned, std::size_t show = 0) {
        // Shows count from 0, so the second video is show 1. An index not shown yet, or an empty
        // callback, does nothing.
        if (show < pending.size() && pending[show]) pending[show](earned);
    }
};

// The main menu with the wheel popup, fixed rolls and a manual wall clock; painted for the frames
// looked at. With ROLLICK_WHEEL_SHOT set to a path prefix, those frames are written as <prefix>_<name>.png.
class LuckyWheelTest : public OnScreenTest {
  protected:
    LuckyWheelTest() : OnScreenTest("ROLLICK_WHEEL_SHOT") {}
    engine::ManualWallClock clock{0, 0};
    std::unique_ptr<engine::ScopedWallClock> scoped;
    // Shared with the bound random source, which holds its own reference and so keeps the queue
    // alive for as long as the container keeps the source.
    std::shared_ptr<std::deque<int>> rolls = std::make_shared<std::deque<int>>();
    std::vector<SignalReward> rewards;
    std::vector<std::string> messages;
    int rates = 0;
    HeldVideos videos;

    void SetUp() override {
        OnScreenTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the setup would carry on with no backend.
        if (HasFatalFailure()) return;
        scoped = std::make_unique<engine::ScopedWallClock>(clock);
        // Noon on 20 May leaves twelve hours on either side, so no test crosses midnight unless it
        // moves the clock itself.
        clock.SetLocal(2026, 5, 20, 12, 0);
        SponsorBreakAds::modeOverride = "never";
        BuildRuntime();
        auto queue = rolls;
        runtime->projectContainer().BindInstance(LuckySpinUIController::RandomSource{[queue](int lo, int) {
            // An empty queue gives the low end of the range, so a test that doesn't care about the
            // sector still gets no chance result. Queued values pass through without a range
            // check, which lets a test feed in 99998.
            if (queue->empty()) return lo;
            const int r = queue->front();
            queue->pop_front();
            return r;
        }});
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
        // The runtime is destroyed first, while the manual clock is still in place. The ads
        // override is static and would otherwise carry over into later tests in the same process.
        OnScreenTest::TearDown();
        scoped.reset();
        SponsorBreakAds::modeOverride.reset();
    }
    engine::DiContainer& menu() { return *runtime->scenes().activeContainer(); }
    void OpenMenu() {
        ASSERT_TRUE(runtime->scenes().LoadSceneNow("MainMenu"));
        // The bus is resolved after the load, from the scene that is now active, so signals fired
        // during the load are not collected. The collected lists are not cleared here and carry on
        // across several openings.
        auto& bus = menu().Resolve<engine::SignalBus>();
        bus.Subscribe<SignalReward>(this, std::function<void(const SignalReward&)>(
                                              [this](const SignalReward& s) { rewards.push_back(s); }));
        bus.Subscribe<DataMessage>(this, std::function<void(const DataMessage&)>(
                                             [this](const DataMessage& s) { messages.push_back(s.mess); }));
        bus.Subscribe<SignalShowRate>(
            this, std::function<void(const SignalShowRate&)>([this](const SignalShowRate&) { ++rates; }));
    }
    LuckySpinUIController& Wheel() {
        auto* wheel = menu().Resolve<PopupController>().ShowPopup<LuckySpinUIController>(Name::LuckySpin);
        EXPECT_NE(wheel, nullptr);
        // Set on the popup instance itself, so after another OpenMenu the wheel has to be fetched
        // through here again to get the test's videos.
        wheel->rewardedAds = &videos;
        Frames(30);
        return *wheel;
    }
    // A roll that draws sector `i` of the shipped wheel (weights 25, 18, 5, 15, 5, 12, 15, 5).
    static int RollFor(int i) {
        // Each entry is one more than the sum of the weights before its sector, except the first,
        // which is 0. Sector 2 follows 25 + 18 = 43, so it starts at 44 and, with weight 5, ends
        // at 48. Changing the shipped weights means changing this table.
        static constexpr int FIRST_ROLL[] = {0, 26, 44, 49, 64, 69, 81, 96};
        return FIRST_ROLL[i];
    }
    // Presses the chosen button without checking that it is shown, then runs 312 frames, enough
    // for the wheel to stop and the prize to be announced.
    void Spin(LuckySpinUIController& wheel, bool free) {
        (free ? wheel.btnSpinFree : wheel.btnSpin)->onClick.Invoke();
        Seconds(5.2);
    }
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // doesn't lose one.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    static bool Shown(engine::Button* button) { return button->gameObject().activeSelf(); }
    RewardedVideo& budget() { return runtime->projectContainer().Resolve<RewardedVideo>(); }
};

TEST_F(LuckyWheelTest, WeightedRollsDrawTheirSectors) {
    OpenMenu();
    LuckySpinUIController& wheel = Wheel();
    // The second column is the weight: 50, 30 and 20, which add up to 100.
    const LuckySpinSetting thirds =
        LuckySpinSetting::FromLines("1,50,Coin,1,,\n2,30,Coin,2,,\n3,20,Coin,3,,\n");
    EXPECT_TRUE(thirds.Check().empty());
    wheel.setting = &thirds;
    wheel.UpdateUI();
    // A sector owns the rolls up to and including its running total: 50 is still sector 0, 51 is
    // the first of sector 1, and 80 its last. The last two rows go past the total and are expected
    // to wrap: 99998 leaves 98, in sector 2, and 100 leaves 0, in sector 0.
    const std::vector<std::pair<int, int>> table = {{0, 0},  {50, 0}, {51, 1},    {80, 1},
                                                    {81, 2}, {99, 2}, {99998, 2}, {100, 0}};
    for (auto [roll, sector] : table) {
        rolls->push_back(roll);
        EXPECT_EQ(wheel.getIdReward(), sector) << "roll " << roll;
    }
}

TEST_F(LuckyWheelTest, FreeSpinFirstThenTicketsThenVideosThenNothing) {
    OpenMenu();
    LuckySpinUIController& wheel = Wheel();
    EXPECT_TRUE(Shown(wheel.btnSpinFree)) << "the day's free spin, with no tickets";
    EXPECT_FALSE(Shown(wheel.btnSpin));
    EXPECT_EQ(wheel.txtTicket->text, "X0");
    Shot("wheel_rest");
    rolls->push_back(RollFor(0));
    wheel.btnSpinFree->onClick.Invoke();
    // The spin is split into 2 and 3.2 seconds so that the first part ends while the wheel is
    // still turning.
    Seconds(2);
    EXPECT_TRUE(wheel.isRotating);
    EXPECT_FALSE(wheel.canClose) << "no closing while the wheel turns";
    Shot("wheel_spinning");
    Seconds(3.2);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(wheel.SectorAtPointer(), 0);
    Shot("wheel_prize");
    EXPECT_FALSE(Shown(wheel.btnSpinFree));
    EXPECT_TRUE(Shown(wheel.btnSpin)) << "videos left";

    // The ticket count is written directly, so the popup shows it only after UpdateUI. The day's
    // free spin is already gone, so the next two spins have to use up these tickets.
    GameStatic::FREE_SPIN = 2;
    wheel.UpdateUI();
    EXPECT_TRUE(Shown(wheel.btnSpinFree));
    EXPECT_EQ(wheel.txtTicket->text, "X2");
    Spin(wheel, true);
    EXPECT_EQ(GameStatic::FREE_SPIN.Get(), 1);
    Spin(wheel, true);
    EXPECT_EQ(GameStatic::FREE_SPIN.Get(), 0);
    EXPECT_EQ(rewards.size(), 3u);
    EXPECT_FALSE(Shown(wheel.btnSpinFree));
    EXPECT_TRUE(Shown(wheel.btnSpin));

    // With the free spin and the tickets used up, the video budget is the last thing that can keep
    // a button on show.
    budget().SetCurrentVideoSpinWheel(0);
    wheel.UpdateUI();
    EXPECT_FALSE(Shown(wheel.btnSpinFree));
    EXPECT_FALSE(Shown(wheel.btnSpin)) << "no free spin, no tickets, no videos";
}

TEST_F(LuckyWheelTest, AFreeSpinAfterMidnightCountsForTheDayItWasGrantedFor) {
    clock.SetLocal(2026, 5, 20, 23, 59);
    OpenMenu();
    LuckySpinUIController& wheel = Wheel();
    // The menu stays open over midnight: the free spin was granted on day 140 of the year (31 + 28
    // + 31 + 30 + 20) and is used on day 141.
    clock.SetLocal(2026, 5, 21, 0, 1);
    Spin(wheel, true);
    EXPECT_EQ(PlayerPrefsHelper::GetInt(LuckySpinController::KEY_LAST_DATE_FREE, 0), 140) << "20 May";
    OpenMenu();
    EXPECT_TRUE(menu().Resolve<LuckySpinController>().isFreeSpin) << "21 May's own free spin";
    // This spin is booked to 21 May, so reopening on the same day must find nothing left.
    Spin(Wheel(), true);
    OpenMenu();
    EXPECT_FALSE(menu().Resolve<LuckySpinController>().isFreeSpin) << "once a day";
    // Writes text under a key that otherwise holds a number, to check that an unreadable value
    // gives the player a spin instead of blocking it.
    PlayerPrefsHelper::SetString(LuckySpinController::KEY_LAST_DATE_FREE, "not a day");
    OpenMenu();
    EXPECT_TRUE(menu().Resolve<LuckySpinController>().isFreeSpin) << "a damaged day reads as none";
}

TEST_F(LuckyWheelTest, EverySpinTurnsFiveRoundsForwardAndStopsOnTheDrawnSector) {
    OpenMenu();
    LuckySpinUIController& wheel = Wheel();
    GameStatic::FREE_SPIN = 3;
    // Sector 2 comes twice in a row to cover a wheel that already stands on its target: it must
    // still turn full rounds, not stay put.
    for (int sector : {5, 2, 2}) {
        const float before = wheel.getCurrentAngle();
        rolls->push_back(RollFor(sector));
        wheel.btnSpinFree->onClick.Invoke();
        float last = before;
        // 320 frames are about 5.3 seconds, a little longer than the spin, and checking after each
        // one catches a backward step at any point of the way.
        for (int i = 0; i < 320; ++i) {
            Frames(1);
            EXPECT_GE(wheel.getCurrentAngle(), last - 1e-3f) << "never backwards";
            last = wheel.getCurrentAngle();
        }
        EXPECT_FALSE(wheel.isRotating);
        // Five rounds are 1800 degrees, and the way on to the sector adds less than one more, so
        // the total stays under 2160. The small tolerance absorbs float rounding when the same
        // sector is drawn again.
        EXPECT_GE(wheel.getCurrentAngle() - before, 5 * 360.0f - 1e-2f) << "sector " << sector;
        EXPECT_LT(wheel.getCurrentAngle() - before, 6 * 360.0f);
        EXPECT_EQ(wheel.SectorAtPointer(), sector);
        EXPECT_EQ(rewards.back().rewards.at(0).value, wheel.items[sector].rewardValue);
    }
}

TEST_F(LuckyWheelTest, AVideoSpinIsPaidOnceWhateverTheVideoReports) {
    // Marks 20 May's free spin as used before the menu opens. With no tickets either, a video is
    // the only way left to spin.
    PlayerPrefsHelper::SetInt(LuckySpinController::KEY_LAST_DATE_FREE, 140);
    OpenMenu();
    LuckySpinUIController& wheel = Wheel();
    ASSERT_TRUE(Shown(wheel.btnSpin));
    const int start = budget().CurrentVideoSpinWheel();

    videos.ready = false;
    wheel.btnSpin->onClick.Invoke();
    EXPECT_EQ(messages, std::vector<std::string>{"Video Ads are unavailable at the moment!"});
    EXPECT_EQ(videos.shows, 0);

    videos.ready = true;
    wheel.btnSpin->onClick.Invoke();
    wheel.btnSpin->onClick.Invoke();
    EXPECT_EQ(videos.shows, 1) << "a second press while the video plays";
    videos.Report(false);
    // Waits a whole spin's length, so a spin wrongly started by the cancelled video would have had
    // time to pay out.
    Seconds(5.2);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(budget().CurrentVideoSpinWheel(), start) << "cancelled: nothing spent";

    wheel.btnSpin->onClick.Invoke();
    // This is the second video shown, hence index 1. It is reported as earned twice before any
    // frame runs, and only one prize and one unit of the budget may come of it.
    videos.Report(true, 1);
    videos.Report(true, 1);
    Seconds(5.2);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(budget().CurrentVideoSpinWheel(), start - 1) << "a repeated report pays nothing more";
}

TEST_F(LuckyWheelTest, SkinSectorsAndTheDoubleOffer) {
    OpenMenu();
    LuckySpinUIController& wheel = Wheel();
    EXPECT_EQ(wheel.items[7].rewardType, RewardType::Skin);
    EXPECT_EQ(ItemLuckySpinUI::Text(RewardType::BonusSpin, 3), " + 1 ticket");
    EXPECT_EQ(ItemLuckySpinUI::Text(RewardType::BonusCoin, 1.5f), "X1.5 Next Match");
    GameStatic::FREE_SPIN = 5;
    const std::vector<std::pair<int, bool>> doubles = {
        {0, true}, {3, false}, {5, false}, {6, true}, {7, false}};
    for (auto [sector, canDouble] : doubles) {
        rolls->push_back(RollFor(sector));
        // Read before the spin, so the prize is compared with what the player saw when pressing.
        const RewardType shown = wheel.items[sector].rewardType;
        Spin(wheel, true);
        EXPECT_EQ(rewards.back().isCanX2, canDouble) << "sector " << sector;
        EXPECT_EQ(rewards.back().sourceBonus, CoinRewardSource::SpinWheel);
        EXPECT_EQ(rewards.back().rewards.at(0).type, shown);
    }
    EXPECT_EQ(rewards.back().rewards.at(0).type, RewardType::Skin);
    // Five spins but one request: the four other prizes drawn above ask for no rating.
    EXPECT_EQ(rates, 1) << "the skin asks for a rating";

    // The prize waits in the reward popup for the player's choice; the skin is owned by other means.
    runtime->projectContainer().Resolve<SkinController>().UnlockSkin(4, false);
    // The menu is loaded again so that the wheel is set up with the skin already owned. Sector 7
    // then has to show and pay 500 coins, with no further rating request.
    OpenMenu();
    LuckySpinUIController& again = Wheel();
    GameStatic::FREE_SPIN = 1;
    EXPECT_EQ(again.items[7].rewardType, RewardType::Coin) << "an owned skin shows its replacement";
    rolls->push_back(RollFor(7));
    Spin(again, true);
    EXPECT_EQ(rewards.back().rewards.at(0).type, RewardType::Coin);
    EXPECT_EQ(rewards.back().rewards.at(0).value, 500);
    EXPECT_EQ(rates, 1);
}

TEST_F(LuckyWheelTest, AnEmptyWheelOffersNoSpin) {
    OpenMenu();
    LuckySpinUIController& wheel = Wheel();
    const LuckySpinSetting empty;
    wheel.setting = &empty;
    // Cleared so that the warning expected below can only come from the empty setting.
    warnings_.clear();
    wheel.UpdateUI();
    EXPECT_FALSE(Shown(wheel.btnSpinFree));
    EXPECT_FALSE(Shown(wheel.btnSpin));
    EXPECT_EQ(wheel.getIdReward(), -1);
    // Called directly because both buttons are hidden. It must refuse the spin and not try to turn
    // towards sector -1.
    wheel.StartSpin(true);
    Frames(2);
    EXPECT_FALSE(wheel.isRotating);
    EXPECT_FALSE(warnings_.empty());
    EXPECT_FALSE(empty.Check().empty());
}

TEST_F(LuckyWheelTest, TheHubButtonShowsItsNoticeWhileASpinWaits) {
    OpenMenu();
    engine::GameObject& hub = runtime->CreateObject("Hub");
    hub.AddComponent<engine::RectTransform>();
    hub.AddComponent<engine::Canvas>();
    BtnLuckySpin_MainMenu& button = BtnLuckySpin_MainMenu::Create(hub, {700, 380});
    Frames(2);
    EXPECT_TRUE(button.objNotice->activeSelf());
    button.button->onClick.Invoke();
    Frames(30);
    auto* wheel = menu().Resolve<PopupController>().ShowPopup<LuckySpinUIController>(Name::LuckySpin);
    // Uses the day's free spin. There are no tickets, so nothing is waiting afterwards and the
    // notice must go out.
    Spin(*wheel, true);
    Frames(2);
    EXPECT_FALSE(button.objNotice->activeSelf());
    GameStatic::FREE_SPIN = 1;
    // One frame is enough for the notice to follow a count written directly, with no signal sent
    // by the test.
    Frames(1);
    EXPECT_TRUE(button.objNotice->activeSelf());
}

}  // namespace
}  // namespace game::testing
