/*
 * Checks how popups open, close and share the screen inside a real level scene. The controller
 * creates a popup on first request and hands back the same one later; it passes through showing,
 * shown, hiding and hidden as frames are stepped, and most tests press something in the middle of
 * one of those states. Timings are counted in real time, because the pause popup stops game time
 * while its own animation goes on. The last test covers the button zoom alone, with a bare
 * runtime.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameStatic.h"
#include "game/services/SponsorBreakAds.h"
#include "game/ui/popup/ButtonAnimation.h"
#include "game/ui/popup/NoticeMessage.h"
#include "game/ui/popup/PopupController.h"
#include "game/ui/popup/PopupInformation.h"
#include "game/ui/popup/PopupPause.h"
#include "game/ui/popup/PopupRateUs.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using Name = PopupController::POPUP_NAME;
using Lines = std::vector<std::string>;

// A level scene with its popups, stepped in 60 Hz frames of real time.
class PopupTest : public testing::GameTest {
  protected:
    // The mode is set before the base fixture builds the game and cleared only after the game is
    // torn down, so the ads service sees a single mode for its whole life.
    void SetUp() override {
        // The game offers no video by default; these tests watch one.
        SponsorBreakAds::modeOverride = "always";
        GameTest::SetUp();
        PlayLevel(1, 1);
        Frames(2);
    }
    void TearDown() override {
        GameTest::TearDown();
        SponsorBreakAds::modeOverride.reset();
    }
    PopupController& popups() { return scene().Resolve<PopupController>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime().Frame(1.0f / 60);
    }
    // Adding 0.5 before the cast rounds to the nearest frame. The common wait of 0.35 s is 21
    // frames, just past the 0.3 s (18 frames) a popup takes to show or hide.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Fires the click event directly and skips the checks a real press goes through. Tests can
    // therefore click a button on a popup that is still moving and see whether the popup itself
    // ignores it.
    static void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    float TimeScale() { return runtime().time().timeScale; }
};

// Time must stop as soon as the popup is requested and restart however it goes away, whether
// closed normally or destroyed while open. If destruction did not release the hold, the level
// would stay frozen.
TEST_F(PopupTest, PauseHoldsTheGameUntilHiddenAndAgainUntilDestroyed) {
    PopupPause* pause = popups().ShowPopup<PopupPause>(Name::Pause);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(pause->state(), Popup::State::Showing);
    Seconds(0.35f);
    EXPECT_EQ(pause->state(), Popup::State::Shown) << "animates on real time while paused";
    EXPECT_EQ(TimeScale(), 0);
    Click(pause->btnClose);
    EXPECT_EQ(pause->state(), Popup::State::Hiding);
    Seconds(0.35f);
    EXPECT_FALSE(pause->gameObject().activeSelf());
    EXPECT_EQ(TimeScale(), 1);

    // After hiding, the popup is kept inactive and shown again, so the same pointer comes back and
    // the game is held once more.
    EXPECT_EQ(popups().ShowPopup<PopupPause>(Name::Pause), pause) << "reused";
    EXPECT_EQ(TimeScale(), 0);
    runtime().Destroy(pause->gameObject());
    Frames(1);
    EXPECT_EQ(TimeScale(), 1) << "a destroyed pause lets the game run";
}

// The first click starts the hiding and clears canClose. The later Hide and clicks arrive during
// it, and the callback given to that second Hide is dropped, not called late.
TEST_F(PopupTest, ACloseButtonPressedWhileHidingClosesOnce) {
    PopupInformation* info = popups().ShowPopup<PopupInformation>(Name::Information);
    ASSERT_NE(info, nullptr);
    int completed = 0, closed = 0;
    Seconds(0.35f);
    Click(info->btnClose);
    EXPECT_FALSE(info->canClose);
    info->Hide([&] { ++completed; });
    Click(info->btnClose);
    Click(info->btnClose);
    Seconds(0.35f);
    EXPECT_FALSE(info->gameObject().activeSelf());
    EXPECT_EQ(completed, 0) << "a hiding popup ignores a second Hide";

    // Overlapping shows: one listener, one close.
    info->gameObject().SetActive(true);
    // Showing twice in a row must not attach the close handler twice, or one click would close
    // twice. Despite its name, closed counts the completion callback of the second Show, which
    // runs when the opening ends, before the close button is clicked.
    info->Show();
    info->Show([&] { ++closed; });
    Seconds(0.35f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(info->btnClose->onClick.ListenerCount(), 1);
    Click(info->btnClose);
    Seconds(0.35f);
    EXPECT_EQ(info->state(), Popup::State::Hidden);
}

TEST_F(PopupTest, InformationTexts) {
    PopupInformation* info = popups().ShowPopup<PopupInformation>(Name::Information);
    ASSERT_NE(info, nullptr);
    // With one argument the header and the button label fall back to "Infor" and "OK"; with three,
    // the first becomes the header and the last the button label.
    info->SetData("View video ads to get +1000 Coins");
    EXPECT_EQ(info->txtHeader->text, "Infor");
    EXPECT_EQ(info->txtButton->text, "OK");
    info->SetData("Ads", "x", "Go");
    EXPECT_EQ(info->txtHeader->text, "Ads");
    EXPECT_EQ(info->txtButton->text, "Go");
}

TEST_F(PopupTest, MessagesShowAsOneNoticeThatLeavesOnTime) {
    // The second message replaces the text of the notice already showing but does not restart its
    // time. The later checks fall at about 2.4 s and 2.9 s after the first message, on either side
    // of 2.7 s.
    bus().Fire(DataMessage("first"));
    Seconds(0.5f);
    bus().Fire(DataMessage("second"));
    // Returns the notice that is already open, which is how the test gets hold of it.
    NoticeMessage* notice = popups().ShowPopup<NoticeMessage>(Name::Message);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->textMess->text, "second");
    // Show 0.3, drop 0.3, stay 1.5, rise 0.3, hide 0.3: gone by 2.7 s after the first.
    Seconds(1.9f);
    EXPECT_TRUE(notice->gameObject().activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(notice->gameObject().activeSelf());
}

// Hiding a notice early must also cancel the rest of its timed sequence. The next one is checked
// at 2.0 s, when the old timing would already have removed it, and at 2.8 s, past its own 2.7 s.
TEST_F(PopupTest, ABackHiddenNoticeDoesNotCutTheNextShort) {
    bus().Fire(DataMessage("first"));
    Seconds(0.8f);
    EXPECT_TRUE(popups().Back());
    Seconds(0.35f);
    NoticeMessage* notice = popups().ShowPopup<NoticeMessage>(Name::Message);
    notice->SetMessage("next");
    // The first notice's timing would have hidden it about 1.6 s from here.
    Seconds(2.0f);
    EXPECT_TRUE(notice->gameObject().activeSelf()) << "the next notice keeps its own time";
    Seconds(0.8f);
    EXPECT_FALSE(notice->gameObject().activeSelf());
}

TEST_F(PopupTest, AMessageArrivingWhileTheNoticeHidesIsShownInFull) {
    bus().Fire(DataMessage("first"));
    Seconds(0.8f);
    EXPECT_TRUE(popups().Back());
    Seconds(0.1f);
    NoticeMessage* notice = popups().ShowPopup<NoticeMessage>(Name::Message);
    // Confirms that fetching the notice did not itself restart it, so what follows is caused by
    // the new message.
    ASSERT_EQ(notice->state(), Popup::State::Hiding);
    bus().Fire(DataMessage("second"));
    EXPECT_EQ(notice->textMess->text, "second");
    Seconds(2.0f);
    EXPECT_TRUE(notice->gameObject().activeSelf()) << "not taken away by the hiding one";
    EXPECT_EQ(notice->textMess->text, "second");
    Seconds(0.8f);
    EXPECT_FALSE(notice->gameObject().activeSelf()) << "and leaves on its own time";
}

// The notice was created after the pause, so it goes first. A second press while it is still
// hiding is used up without touching the pause; the third closes the pause, and the fourth finds
// nothing open and returns false.
TEST_F(PopupTest, BackHidesTheLastCreatedOpenPopup) {
    PopupPause* pause = popups().ShowPopup<PopupPause>(Name::Pause);
    bus().Fire(DataMessage("hello"));
    NoticeMessage* notice = popups().ShowPopup<NoticeMessage>(Name::Message);
    Seconds(0.35f);
    EXPECT_TRUE(popups().Back());
    EXPECT_EQ(notice->state(), Popup::State::Hiding);
    EXPECT_EQ(pause->state(), Popup::State::Shown);
    EXPECT_TRUE(popups().Back()) << "a popup was open, though still animating";
    EXPECT_EQ(pause->state(), Popup::State::Shown) << "one popup per press";
    Seconds(0.35f);
    EXPECT_TRUE(popups().Back());
    Seconds(0.35f);
    EXPECT_FALSE(popups().Back());
    EXPECT_EQ(TimeScale(), 1);
}

// Stars are indexed from 0, so entry 4 is the five-star button. The first press decides the
// rating, and the repeats and the press on four stars must neither call onRated nor log another
// event while the popup closes.
TEST_F(PopupTest, RateUsStarsPressedTwiceRateOnce) {
    PopupRateUs* rate = popups().ShowPopup<PopupRateUs>(Name::RateUs);
    ASSERT_NE(rate, nullptr);
    int rated = 0;
    rate->onRated = [&] { ++rated; };
    Seconds(0.35f);
    ASSERT_EQ(rate->btnStars.size(), 5u);
    Click(rate->btnStars[4]);
    Click(rate->btnStars[4]);
    Click(rate->btnStars[3]);
    EXPECT_EQ(rated, 1);
    // A reference to the live list, so the check at the end of the test sees events logged after
    // this line.
    const Lines& events = analytics().events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "RATE_Success_5"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "RATE_Success_4"), 0);
    Seconds(0.35f);

    // Showing the popup again clears the earlier choice. Four stars then light up to entry 3 and
    // are logged, but onRated stays at 1.
    popups().ShowPopup<PopupRateUs>(Name::RateUs);
    Seconds(0.35f);
    EXPECT_TRUE(rate->btnStars[4]->gameObject().GetComponent<engine::Image>()->grey) << "all grey again";
    Click(rate->btnStars[3]);
    EXPECT_EQ(rated, 1) << "four stars open no page";
    EXPECT_FALSE(rate->btnStars[3]->gameObject().GetComponent<engine::Image>()->grey);
    EXPECT_TRUE(rate->btnStars[4]->gameObject().GetComponent<engine::Image>()->grey);
    EXPECT_EQ(events.back(), "RATE_Success_4");
}

TEST_F(PopupTest, PauseButtonsAndSkipForAVideo) {
    PopupPause* pause = popups().ShowPopup<PopupPause>(Name::Pause);
    Lines transfers;
    // The listener writes to a local variable, so it must be removed before the test returns; the
    // UnsubscribeAll further down does that.
    bus().Subscribe<SignalTransferScene>(
        this, std::function<void(const SignalTransferScene&)>([&](const SignalTransferScene& s) {
            transfers.push_back(GameStatic::SceneName(s.nextScene));
        }));
    // Pressed while the popup is still opening, when its buttons must do nothing. The restart that
    // follows the wait is the first press that counts.
    Click(pause->btnHome);
    EXPECT_TRUE(transfers.empty()) << "a showing pause ignores its buttons";
    Seconds(0.35f);
    Click(pause->btnRestart);
    EXPECT_EQ(transfers, Lines{"SampleScene"});
    Frames(1);
    EXPECT_EQ(TimeScale(), 1) << "the reloaded level runs";
    // The level was loaded again: its own pause, and its own signals to watch.
    bus().UnsubscribeAll(this);
    RecordSignals();
    // The earlier pointer belonged to the scene that the restart replaced, so the popup is fetched
    // again from the new one.
    pause = popups().ShowPopup<PopupPause>(Name::Pause);
    Seconds(0.35f);

    auto& ads = runtime().projectContainer().Resolve<SponsorBreakAds>();
    Seconds(ads.setting().loadSeconds);
    ASSERT_TRUE(ads.IsLoadedRewardedVideoAds());
    Click(pause->btnSkip);
    ASSERT_TRUE(ads.IsClipShowing());
    Seconds(ads.setting().clipSeconds + 0.1f);
    // Leaving the clip after its full length earns the skip, which the level reports as a victory.
    EXPECT_TRUE(ads.Skip());
    ASSERT_FALSE(finishEvents.empty());
    EXPECT_TRUE(finishEvents.back().IsVictory);
    const Lines& events = analytics().events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Level_1_Skip_InGame_Success"), 1);

    // Read after the skip instead of assuming 1, because the event name uses whichever level is
    // current at the next press.
    const std::string level = std::to_string(GameStatic::CUR_LEVEL);
    Click(pause->btnSkip);
    EXPECT_EQ(events.back(), "Level_" + level + "_Skip_InGame_LoadFail") << "the video is used";
    EXPECT_EQ(popups().ShowPopup<NoticeMessage>(Name::Message)->textMess->text,
              "Video Ads are unavailable at the moment!");
}

// A name without a template in this scene yields null and a recorded warning, so callers must
// check the pointer that ShowPopup returns.
TEST_F(PopupTest, AMissingTemplateGivesNoPopup) {
    EXPECT_EQ(popups().ShowPopup<PopupInformation>(Name::DailyReward), nullptr);
    EXPECT_FALSE(warnings_.empty());
}

// Pressing scales the button to 1.1, and disabling it puts the scale back to 1 because the release
// may never arrive. If a late release still undid the zoom, the button would end up smaller than
// 1.
TEST(ButtonAnimationTest, HiddenWhileHeldItReturnsToRest) {
    engine::Runtime runtime;
    engine::GameObject& object = runtime.CreateObject("Button");
    auto& zoom = object.AddComponent<ButtonAnimation>();
    engine::PointerEventData data;
    zoom.OnPointerDown(data);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.1f);
    object.SetActive(false);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
    object.SetActive(true);
    zoom.OnPointerUp(data);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f) << "a release after the reset does not shrink it";
}

}  // namespace
}  // namespace game
