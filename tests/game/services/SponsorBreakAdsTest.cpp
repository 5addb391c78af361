/*
 * Checks how rewarded videos behave over real time: how long loads take, how a sponsor clip holds
 * the game still, and how failed loads are retried. The fixture owns a runtime whose unscaled time
 * moves solely through Step, which also runs the tweens and, for the sponsor break, its Tick.
 * Sponsor tests call Make to build a service in a given mode, step past its load, request a show
 * and then step, skip or go back. The retry test uses the scripted service, because it can count
 * loads and fail them on demand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "game/services/SponsorBreakAds.h"
#include "support/ScriptedRewardedVideoAds.h"
#include "support/ServiceFixture.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// A project container with a runtime whose real time the test steps, so loads, clips and retries run.
class VideoClockTest : public testing::ServiceTest {
  protected:
    void BindRuntime() {
        // The runtime is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing.
        container().BindInstance(std::shared_ptr<engine::Runtime>(&runtime, [](engine::Runtime*) {}));
    }
    // Steps real time in frames of `frame` seconds, the game held at time scale 0 meanwhile as the
    // runtime would see it.
    template <class Ads>
    void Step(Ads& ads, float seconds, float frame = 0.1f) {
        // Adding 0.1f repeatedly can land just below the target, and without the small margin that
        // would run one frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += frame) {
            runtime.time().unscaledDeltaTime = frame;
            runtime.time().unscaledTime += frame;
            // The first argument is 0 because the game stands still, so waits counted in game time
            // would not advance here.
            runtime.tweens().Update(0, frame);
            // Decided at compile time, so an ads type without a Tick method can be stepped as
            // well.
            if constexpr (std::is_same_v<Ads, SponsorBreakAds>) ads.Tick();
        }
    }
    IRewardedVideoAds::Callback Record() {
        return [this](bool gotReward) { answers.push_back(gotReward); };
    }
    engine::Runtime runtime;
    std::vector<bool> answers;
};

class SponsorBreakAdsTest : public VideoClockTest {
  protected:
    // Builds a fresh service with a 0.5 s load and a 3 s countdown. The override wins over the
    // "always" in the setting, and it is static, so it is cleared as soon as Start has created the
    // service. Clearing the answers lets one test call this several times.
    SponsorBreakAds& Make(const std::string& mode) {
        SponsorBreakAds::modeOverride = mode;
        NewContainer();
        BindRuntime();
        container().BindInstance(SponsorBreakAds::Setting{"always", 0.5f, 3.0f});
        container().BindInterfacesAndSelfTo<SponsorBreakAds, IRewardedVideoAds>().AsSingle().NonLazy();
        Start();
        SponsorBreakAds::modeOverride.reset();
        answers.clear();
        return container().Resolve<SponsorBreakAds>();
    }
};

TEST_F(SponsorBreakAdsTest, ALoadTakesItsTimeThenAShowHoldsTheGameUntilSkip) {
    SponsorBreakAds& ads = Make("always");
    EXPECT_FALSE(ads.IsLoadedRewardedVideoAds());
    Step(ads, 0.4f);
    EXPECT_FALSE(ads.IsLoadedRewardedVideoAds());
    Step(ads, 0.2f);
    ASSERT_TRUE(ads.IsLoadedRewardedVideoAds());

    runtime.time().timeScale = 1;
    ads.ShowRewardedVideoAds(Record());
    EXPECT_TRUE(ads.IsClipShowing());
    EXPECT_EQ(runtime.time().timeScale, 0);
    EXPECT_FALSE(ads.IsLoadedRewardedVideoAds()) << "the show uses its video";
    std::optional<bool> second;
    // Unlike the forced second show in the scripted tests, this one finds no video. It is refused
    // at once and the running clip keeps its callback.
    ads.ShowRewardedVideoAds([&](bool gotReward) { second = gotReward; });
    EXPECT_EQ(second, false) << "asked meanwhile: no video";
    EXPECT_TRUE(ads.IsClipShowing());

    Step(ads, 2.0f);
    EXPECT_FALSE(ads.Skip()) << "no Skip during the countdown";
    // Stands for other code resuming the game during the clip. The following steps must bring the
    // scale back to 0.
    runtime.time().timeScale = 1;
    // Together with the 2 s before, this makes 3.1 s, just past the 3 s countdown.
    Step(ads, 1.1f);
    EXPECT_EQ(runtime.time().timeScale, 0) << "held still whatever sets it";
    ASSERT_TRUE(ads.CanSkip());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(ads.Skip());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(runtime.time().timeScale, 1);
    EXPECT_FALSE(ads.IsClipShowing());
    EXPECT_FALSE(ads.Back()) << "nothing left to take the key";
    // The load failure in the middle comes from the second request, made while the clip was
    // showing.
    EXPECT_EQ(analytics().events(),
              (Lines{"ADS_Reward_Showed", "ADS_Reward_LoadFailed", "ADS_Reward_Success"}));
    Step(ads, 0.6f);
    EXPECT_TRUE(ads.IsLoadedRewardedVideoAds()) << "the next one loads";
}

// Leaving early forfeits the reward in "always" but not in "paid-only", and a forfeited reward
// logs neither a success nor a cancel. The last two modes answer false without any help from the
// player.
TEST_F(SponsorBreakAdsTest, OutcomesByMode) {
    struct Row {
        const char* mode;
        bool backEarly;
        std::optional<bool> answer;
        Lines events;
    };
    const std::vector<Row> rows = {
        {"always", true, false, {"ADS_Reward_Showed"}},
        {"always", false, true, {"ADS_Reward_Showed", "ADS_Reward_Success"}},
        {"paid-only", true, true, {"ADS_Reward_Showed", "ADS_Reward_Success"}},
        {"fail-show", false, false, {"ADS_Reward_Showed", "ADS_Reward_Cancel"}},
        {"never", false, false, {"ADS_Reward_LoadFailed"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + (row.backEarly ? " back" : ""));
        SponsorBreakAds& ads = Make(row.mode);
        Step(ads, 0.6f);
        ads.ShowRewardedVideoAds(Record());
        if (row.backEarly) {
            Step(ads, 1.0f);
            EXPECT_TRUE(ads.Back());
        } else {
            Step(ads, 3.2f);
            // In "fail-show" and "never" no clip is left by now, so there is nothing to close.
            if (ads.IsClipShowing()) {
                EXPECT_TRUE(ads.Back()) << "Back after the countdown closes it";
            }
        }
        // Stops the test here if there is no answer, since front on an empty vector is undefined.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers.front(), row.answer);
        EXPECT_EQ(analytics().events(), row.events);
        EXPECT_FALSE(ads.IsClipShowing());
    }
}

TEST_F(SponsorBreakAdsTest, FailedLoadsThenSuccess) {
    SponsorBreakAds& ads = Make("fail-loads:2");
    // The first load fails at 0.5 s, which starts a 2 s wait.
    Step(ads, 0.6f);
    EXPECT_FALSE(ads.IsLoadedRewardedVideoAds());
    EXPECT_EQ(ads.retryRewaredAttempt, 1);
    Step(ads, 2.5f);  // the retry after 2 s, loading 0.5 s, fails again
    EXPECT_EQ(ads.retryRewaredAttempt, 2);
    // The second failure comes at 3.0 s and doubles the wait to 4 s. The third load runs from 7.0
    // to 7.5 s, and these steps end at 7.7 s.
    Step(ads, 4.6f);
    EXPECT_TRUE(ads.IsLoadedRewardedVideoAds());
    EXPECT_EQ(ads.retryRewaredAttempt, 0);
}

// A mode with its number left out or unreadable, or an unknown name, gives an empty result and not
// some default mode.
TEST_F(SponsorBreakAdsTest, ModesParse) {
    EXPECT_EQ(SponsorBreakAds::ParseMode("fail-loads:3")->number, 3u);
    EXPECT_EQ(SponsorBreakAds::ParseMode("flaky:42")->mode, SponsorBreakAds::Mode::Flaky);
    EXPECT_FALSE(SponsorBreakAds::ParseMode("fail-loads:"));
    EXPECT_FALSE(SponsorBreakAds::ParseMode("fail-loads:x"));
    EXPECT_FALSE(SponsorBreakAds::ParseMode("sometimes"));
}

TEST_F(SponsorBreakAdsTest, AFlakyNetworkIsTheSameForOneSeed) {
    // Plays 12 rounds of load, show and skip, and turns the answers into a string of 1s and 0s
    // followed by the retry count. The result of Skip is ignored, because a round without a video
    // has no clip to skip.
    auto run = [&](const std::string& mode) {
        SponsorBreakAds& ads = Make(mode);
        std::string trace;
        for (int i = 0; i < 12; ++i) {
            Step(ads, 1.0f);
            ads.ShowRewardedVideoAds(Record());
            Step(ads, 3.2f);
            ads.Skip();
            Step(ads, 0.2f);
        }
        for (bool answer : answers) trace += answer ? '1' : '0';
        return trace + ":" + std::to_string(ads.retryRewaredAttempt);
    };
    const std::string first = run("flaky:7");
    EXPECT_EQ(first, run("flaky:7"));
    // Both outcomes must occur, or two equal traces would prove little.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

class RetryTest : public VideoClockTest {};

TEST_F(RetryTest, FailedLoadsWaitTwoToSixtyFourSecondsAndOneLoadAtATime) {
    BindRuntime();
    container().BindInterfacesAndSelfTo<testing::ScriptedRewardedVideoAds, IRewardedVideoAds>().AsSingle();
    Start();
    auto& ads = container().Resolve<testing::ScriptedRewardedVideoAds>();
    ads.loadsSucceed = false;
    std::vector<int> loadTimes;
    // Steps in quarter seconds, which floating point holds exactly, and notes the rounded time
    // whenever the load count rises.
    const auto watch = [&](float seconds) {
        for (int step = 0; step < static_cast<int>(seconds * 4 + 0.5f); ++step) {
            const int before = ads.loads;
            Step(ads, 0.25f, 0.25f);
            if (ads.loads != before) loadTimes.push_back(static_cast<int>(runtime.time().unscaledTime + 0.5));
        }
    };
    ads.LoadRewardedVideoAds();
    ads.LoadRewardedVideoAds();
    EXPECT_EQ(ads.loads, 1) << "a retry is waiting: no second load";
    // The waits double from 2 s and stay at 64 s. Their running sums, 2, 6, 14, 30, 62, 126 and
    // 190, are the expected load times, and the extra second lets the last one happen.
    watch(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    EXPECT_EQ(loadTimes, (std::vector<int>{2, 6, 14, 30, 62, 126, 190}));
    ads.LoadRewardedVideoAds();
    EXPECT_EQ(ads.loads, 8) << "a show's reload does not start a second chain";

    ads.loadsSucceed = true;
    // The clock stands at 191 s and the next retry is due at 190 + 64 = 254 s, so 64 s more is
    // just enough.
    watch(64);
    EXPECT_TRUE(ads.IsLoadedRewardedVideoAds());
    EXPECT_EQ(ads.retryRewaredAttempt, 0);
    ads.isLoaded = false;
    ads.loadsSucceed = false;
    ads.LoadRewardedVideoAds();
    loadTimes.clear();
    const double from = runtime.time().unscaledTime;
    // Long enough for a retry after 2 s but not for the next one 4 s later, so exactly one load is
    // expected.
    watch(3);
    ASSERT_EQ(loadTimes.size(), 1u);
    EXPECT_NEAR(loadTimes[0] - from, 2, 0.5) << "a success resets the waits";
}

}  // namespace
}  // namespace game
