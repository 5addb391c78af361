/*
 * Checks what a caller of rewarded video ads can rely on: one answer per show, matching analytics
 * events, a progress entry for a watched video, and a reload after the outcome. Most tests use a
 * scripted service in which the test plays the ad network: it requests a show, then reports the
 * reward and the close or the failure by hand. A show needs a loaded video, so the fixture loads
 * one before each test body. The last tests check which implementation the real game binds and how
 * a build without videos answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/core/GameStatic.h"
#include "game/services/NoRewardedVideoAds.h"
#include "game/services/SponsorBreakAds.h"
#include "support/GameFixture.h"
#include "support/ScriptedRewardedVideoAds.h"
#include "support/ServiceFixture.h"

namespace game {
namespace {

using testing::ScriptedRewardedVideoAds;
using Lines = std::vector<std::string>;

class RewardedVideoTest : public testing::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        container().BindInterfacesAndSelfTo<ScriptedRewardedVideoAds, IRewardedVideoAds>().AsSingle();
        Start();
        // This is the first load, which is why the tests expect a count of 2 after one finished
        // show.
        ads().LoadRewardedVideoAds();
    }
    // Resolved on each call, so after NewContainer it reaches the new service and not the old one.
    ScriptedRewardedVideoAds& ads() { return container().Resolve<ScriptedRewardedVideoAds>(); }
    IRewardedVideoAds& service() { return container().Resolve<IRewardedVideoAds>(); }
    // A callback that records what it was told.
    IRewardedVideoAds::Callback Record() {
        return [this](bool gotReward) { answers.push_back(gotReward); };
    }
    const std::string watched = "12:1";
    std::vector<bool> answers;
};

TEST_F(RewardedVideoTest, NotReadyAnswersFalseBeforeReturning) {
    ads().isLoaded = false;
    service().ShowRewardedVideoAds(Record());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(analytics().events(), Lines{"ADS_Reward_LoadFailed"});
    EXPECT_EQ(ads().plays, 0);
    service().ShowRewardedVideoAds(nullptr);
    EXPECT_EQ(analytics().events().size(), 2u) << "an empty callback is accepted";
}

// The answer follows whether the reward was earned, or test mode, while the events and the
// progress entry follow how the show ended. So a failure after the reward still answers true, yet
// logs a cancel and counts no watched video.
TEST_F(RewardedVideoTest, OutcomesOfAShow) {
    struct Row {
        const char* name;
        bool earned, testMode, fails;
        bool answer;
        Lines events;
        int watchVideo;
    };
    const std::vector<Row> rows = {
        {"closed without the reward", false, false, false, false, {"ADS_Reward_Showed"}, 0},
        {"closed with the reward", true, false, false, true, {"ADS_Reward_Showed", "ADS_Reward_Success"}, 1},
        {"closed in test mode", false, true, false, true, {"ADS_Reward_Showed", "ADS_Reward_Success"}, 1},
        {"failed to show", false, false, true, false, {"ADS_Reward_Showed", "ADS_Reward_Cancel"}, 0},
        {"failed after the reward", true, false, true, true, {"ADS_Reward_Showed", "ADS_Reward_Cancel"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new container per row, since the events and progress are compared exactly and must not
        // carry over from the row before.
        NewContainer();
        container().BindInterfacesAndSelfTo<ScriptedRewardedVideoAds, IRewardedVideoAds>().AsSingle();
        Start();
        // A static flag that outlives the container, so it is put back to false after the loop.
        GameStatic::TEST_MODE = row.testMode;
        answers.clear();
        ads().LoadRewardedVideoAds();
        service().ShowRewardedVideoAds(Record());
        EXPECT_TRUE(answers.empty()) << "the outcome comes later";
        EXPECT_FALSE(ads().IsLoadedRewardedVideoAds()) << "a show uses its video";
        if (row.earned) ads().OnGetReward();
        if (row.fails)
            ads().OnShowFailed();
        else
            ads().OnShowSuccessed();
        EXPECT_EQ(answers, std::vector<bool>{row.answer});
        EXPECT_EQ(analytics().events(), row.events);
        EXPECT_EQ(std::count(progress.begin(), progress.end(), watched), row.watchVideo);
        EXPECT_EQ(ads().loads, 2) << "the next video loads after the outcome";
        EXPECT_TRUE(ads().IsLoadedRewardedVideoAds());
    }
    GameStatic::TEST_MODE = false;
}

TEST_F(RewardedVideoTest, AnEmptyCallbackIsAcceptedWhenAVideoPlays) {
    service().ShowRewardedVideoAds(nullptr);
    ads().OnGetReward();
    ads().OnShowSuccessed();
    EXPECT_EQ(progress, Lines{watched});
    // No load is requested here: the reload after the first outcome has already supplied this
    // video.
    service().ShowRewardedVideoAds(nullptr);
    ads().OnShowFailed();
    EXPECT_EQ(analytics().events().back(), "ADS_Reward_Cancel");
}

// The first close ends the show. The three later reports find none pending and must not pay,
// count, log or load again.
TEST_F(RewardedVideoTest, ASecondOutcomeForOneShowIsIgnored) {
    service().ShowRewardedVideoAds(Record());
    ads().OnGetReward();
    ads().OnShowSuccessed();
    ads().OnShowSuccessed();
    ads().OnShowFailed();
    ads().OnGetReward();
    EXPECT_EQ(answers, std::vector<bool>{true}) << "one grant";
    EXPECT_EQ(progress, Lines{watched}) << "one WatchVideo";
    EXPECT_EQ(analytics().events(), (Lines{"ADS_Reward_Showed", "ADS_Reward_Success"}));
    EXPECT_EQ(ads().loads, 2);
}

// The show has to be cleared before its callback runs. Otherwise the failure reported from inside
// would call the callback again, and it would report again in turn.
TEST_F(RewardedVideoTest, AReportDuringTheCallbackFindsNoShow) {
    int calls = 0;
    service().ShowRewardedVideoAds([&](bool) {
        ++calls;
        ads().OnShowFailed();
    });
    ads().OnShowSuccessed();
    EXPECT_EQ(calls, 1);
}

TEST_F(RewardedVideoTest, AReplacedShowIsAnsweredFalse) {
    std::vector<bool> first;
    service().ShowRewardedVideoAds([&](bool gotReward) { first.push_back(gotReward); });
    // The first show used up its video, so readiness is forced to let a second show start while
    // the first is still open.
    ads().isLoaded = true;
    service().ShowRewardedVideoAds(Record());
    EXPECT_EQ(first, std::vector<bool>{false}) << "the first caller is not left waiting";
    ads().OnGetReward();
    ads().OnShowSuccessed();
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(RewardedVideoTest, AGoneOwnerIsNotAnswered) {
    auto owner = std::make_shared<int>(0);
    // The owner ties the callback to an object's lifetime. Once that object is gone the answer is
    // dropped, but the watched video still counts.
    service().ShowRewardedVideoAds(Record(), engine::MakeTweenOwner(owner));
    owner.reset();
    ads().OnGetReward();
    ads().OnShowSuccessed();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(progress, Lines{watched}) << "the video was still watched";

    auto living = std::make_shared<int>(0);
    ads().isLoaded = false;
    service().ShowRewardedVideoAds(Record(), engine::MakeTweenOwner(living));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "a living owner is answered";
}

class ProjectVideoTest : public testing::GameTest {
  protected:
    void SetUp() override {
        // Set before the base SetUp, which builds the game, and cleared after the base TearDown,
        // so the static override does not reach other tests.
        SponsorBreakAds::modeOverride = "always";
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        SponsorBreakAds::modeOverride.reset();
    }
};

TEST_F(ProjectVideoTest, TheGameBindsTheSponsorBreakWhichLoadsOnRealTime) {
    IRewardedVideoAds& ads = runtime().projectContainer().Resolve<IRewardedVideoAds>();
    auto* sponsor = dynamic_cast<SponsorBreakAds*>(&ads);
    ASSERT_NE(sponsor, nullptr);
    EXPECT_FALSE(ads.IsLoadedRewardedVideoAds()) << "a load takes its time";
    // Empty until the callback runs, so an answer of false can be told from no answer at all.
    std::optional<bool> answer;
    ads.ShowRewardedVideoAds([&](bool gotReward) { answer = gotReward; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(analytics().events().back(), "ADS_Reward_LoadFailed");
    // At most 90 frames of 1/60 s, which is 1.5 s of game frames, and the loop stops as soon as
    // the video is loaded.
    for (int frame = 0; frame < 90 && !ads.IsLoadedRewardedVideoAds(); ++frame) runtime().Frame(1.0f / 60);
    EXPECT_TRUE(ads.IsLoadedRewardedVideoAds()) << "loaded within " << sponsor->setting().loadSeconds << " s";
}

// The fixture has already bound the scripted service, so a new container is needed before binding
// this one.
TEST_F(RewardedVideoTest, ABuildWithoutVideosNeverHasOne) {
    NewContainer();
    container().BindInterfacesAndSelfTo<NoRewardedVideoAds, IRewardedVideoAds>().AsSingle();
    Start();
    IRewardedVideoAds& none = container().Resolve<IRewardedVideoAds>();
    none.LoadRewardedVideoAds();
    EXPECT_FALSE(none.IsLoadedRewardedVideoAds());
    none.ShowRewardedVideoAds(Record());
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace game
