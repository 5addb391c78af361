/*
 * Tests a daily login reward cycle: which day is offered, when it opens, what a claim grants and
 * what is stored between visits. The fixture replaces the wall clock with a manual one, writes an
 * earlier claim straight into the player preferences, then opens a controller as a new menu visit
 * would. The controller derives the day from that stored claim and the clock, so both are set
 * before Open; later clock moves show through Tick, CheckData or GetReward. Claims come back as
 * reward signals, which the fixture collects per visit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WallClock.h"
#include "game/core/GameStatic.h"
#include "game/core/MenuSignals.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/daily/DailyRewardController.h"
#include "game/daily/IsoTime.h"
#include "game/skin/UserSkin.h"
#include "support/ServiceFixture.h"

namespace game {
namespace {

using Controller = DailyRewardController;

// The shipped cycle's shape: coins, hearts (else coins), a multiplier, coins, tickets, hearts, a skin.
constexpr const char* WEEK =
    "1,Coin,300,,\n2,Heart,2,Coin,300\n3,BonusCoin,1.5,,\n4,Coin,600,,\n5,BonusSpin,2,,\n"
    "6,Heart,3,Coin,800\n7,Skin,5,Coin,1500\n";

// A zone whose offset moves from `before` to `after` at one instant (a summer-time change).
class ChangingZoneClock : public engine::WallClock {
  public:
    std::int64_t now = 0;
    std::int64_t changeAt = 0;
    int before = 0;
    int after = 0;
    std::int64_t NowUtcSeconds() const override { return now; }
    int UtcOffsetSeconds(std::int64_t utc) const override { return utc < changeAt ? before : after; }
};

class DailyRewardTest : public testing::ServiceTest {
  protected:
    engine::ManualWallClock clock{0, 0};
    std::unique_ptr<engine::ScopedWallClock> scoped;
    std::vector<SignalReward> rewards;
    int rateShown = 0;

    void SetUp() override {
        ServiceTest::SetUp();
        scoped = std::make_unique<engine::ScopedWallClock>(clock);
        clock.SetLocal(2026, 3, 10, 12, 0, 0);
    }
    void TearDown() override {
        // Reverse of the set-up: the controller goes while the manual clock and the container it
        // was built from are still in place.
        controller_.reset();
        scoped.reset();
        ServiceTest::TearDown();
    }

    // A main menu scene's controller over the profile as it is now (a new visit).
    Controller& Open(Controller::Config config = {}, const char* lines = WEEK) {
        // The old controller goes before its container is replaced. The stored claim is left as it
        // is, which is what lets a test claim in one visit and look at the result in the next.
        controller_.reset();
        GameStatic::ResetForNewProcess();
        NewContainer();
        MenuInstaller::DeclareSignals(container());
        container().BindInstance(config);
        container().BindInstance(DailyRewardSetting::FromLines(lines));
        // Emptied per visit, so counts and index 0 in the tests refer to the latest Open.
        rewards.clear();
        rateShown = 0;
        bus().Subscribe<SignalReward>(this, std::function<void(const SignalReward&)>(
                                                [this](const SignalReward& s) { rewards.push_back(s); }));
        bus().Subscribe<SignalShowRate>(
            this, std::function<void(const SignalShowRate&)>([this](const SignalShowRate&) { ++rateShown; }));
        controller_ = std::make_unique<Controller>(container());
        return *controller_;
    }
    // The stored state of a claim of `day` at a local moment of the manual clock's zone.
    void ClaimedAt(int day, int y, int m, int d, int hh, int mm, int ss = 0) {
        // Local time minus the zone offset gives UTC: 00:10 on 10 April at offset 3600 becomes
        // 23:10 UTC on the 9th. The offset also goes into the stored text, so a test must set the
        // clock's zone before calling this.
        const std::int64_t at =
            engine::WallClock::SecondsFromCivil(y, m, d, hh, mm, ss) - clock.UtcOffsetSeconds(0);
        PlayerPrefsHelper::SetString(Controller::KEY_LAST_DAY_REWARD,
                                     IsoTime::Format(at, clock.UtcOffsetSeconds(0)));
        PlayerPrefsHelper::SetInt(Controller::KEY_ID_DAY_REWARD, day);
    }
    std::unique_ptr<Controller> controller_;
};

TEST_F(DailyRewardTest, FirstRunOffersDayOne) {
    Controller& c = Open();
    EXPECT_EQ(c.currentDayReward, 1);
    EXPECT_FALSE(c.isGotReward);
    EXPECT_EQ(c.GetTimeRemain(), 0);
    ASSERT_EQ(c.GetDataReward().size(), 7u);
    ASSERT_TRUE(c.GetReward());
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_EQ(rewards[0].rewards.size(), 1u);
    EXPECT_EQ(rewards[0].rewards[0].type, RewardType::Coin);
    EXPECT_EQ(rewards[0].rewards[0].value, 300);
    EXPECT_TRUE(rewards[0].isCanX2);
    EXPECT_EQ(rewards[0].sourceBonus, CoinRewardSource::DailyReward);
    EXPECT_EQ(progress, std::vector<std::string>{"2:1"}) << "a claim counts a login";
    EXPECT_FALSE(c.GetReward()) << "one claim a day";
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(DailyRewardTest, LateClaimCountsDownToMidnightAndOpensTheNextDay) {
    ClaimedAt(2, 2026, 3, 9, 10, 0);
    // This is 37 h 50 min after the previous claim, yet day 3 follows day 2: the default Config
    // does not end a streak over a long gap.
    clock.SetLocal(2026, 3, 10, 23, 50);
    ASSERT_TRUE(Open().GetReward());
    EXPECT_EQ(rewards.at(0).rewards.at(0).type, RewardType::BonusCoin) << "day 3";
    clock.SetLocal(2026, 3, 10, 23, 55);
    Controller& c = Open();
    EXPECT_TRUE(c.isGotReward);
    EXPECT_EQ(c.currentDayReward, 3);
    EXPECT_EQ(c.GetTimeRemain(), 300);
    clock.SetLocal(2026, 3, 11, 0, 0);
    c.Tick();
    EXPECT_FALSE(c.isGotReward) << "the open menu looks again at midnight";
    EXPECT_EQ(c.currentDayReward, 4);
}

TEST_F(DailyRewardTest, ClaimAfterMidnightInAPopupOpenedBefore) {
    ClaimedAt(3, 2026, 3, 9, 21, 0);
    clock.SetLocal(2026, 3, 10, 23, 59);
    Controller& c = Open();
    ASSERT_EQ(c.currentDayReward, 4);
    clock.SetLocal(2026, 3, 11, 0, 1);
    // The claim is checked against the present time, and day 4 is open on the 11th as it was on
    // the 10th, so it goes through. It is stored under the 11th, which is why the visit at 20:00
    // gets nothing.
    ASSERT_TRUE(c.GetReward()) << "the day shown is still the one open";
    EXPECT_EQ(rewards.at(0).rewards.at(0).value, 600);
    clock.SetLocal(2026, 3, 11, 20, 0);
    EXPECT_FALSE(Open().GetReward()) << "that claim belonged to the new day";
}

TEST_F(DailyRewardTest, StreakRuleAfterTwentyFiveHours) {
    for (bool inARow : {true, false}) {
        // From 10:00 to 11:00 the next day is 25 hours. With the in-a-row rule on, that restarts
        // the cycle at day 1; with it off, day 4 follows day 3. The date is new in both cases, so
        // the reward is open.
        ClaimedAt(3, 2026, 3, 9, 10, 0);
        clock.SetLocal(2026, 3, 10, 11, 0);
        Controller& c = Open({7, inARow});
        EXPECT_EQ(c.currentDayReward, inARow ? 1 : 4) << "isInARow " << inARow;
        EXPECT_FALSE(c.isGotReward);
    }
}

TEST_F(DailyRewardTest, DaySevenAsksForARatingAndTheCycleStartsAgain) {
    ClaimedAt(6, 2026, 3, 9, 10, 0);
    ASSERT_TRUE(Open().GetReward());
    EXPECT_EQ(rateShown, 1);
    clock.SetLocal(2026, 3, 11, 9, 0);
    Controller& c = Open();
    EXPECT_EQ(c.currentDayReward, 1);
    ASSERT_TRUE(c.GetReward());
    // Open set the counter back to zero, so this covers the day 1 claim alone.
    EXPECT_EQ(rateShown, 0);
}

TEST_F(DailyRewardTest, ClockSetBackBlocksAndShowsDayOneUntilItPassesTheClaim) {
    ClaimedAt(3, 2026, 3, 10, 12, 0);
    clock.SetLocal(2026, 3, 8, 12, 0);
    Controller& c = Open();
    EXPECT_EQ(c.currentDayReward, 1);
    EXPECT_TRUE(c.isGotReward);
    EXPECT_FALSE(c.GetReward());
    EXPECT_TRUE(rewards.empty());
    // Worked out: 12 hours are left of the 8th, then the whole of the 9th and 10th, up to midnight
    // on the 11th, which makes 216000 seconds.
    EXPECT_EQ(c.GetTimeRemain(), 2 * 86400 + 12 * 3600) << "it opens at the midnight after the claim's day";
    clock.SetLocal(2026, 3, 10, 13, 0);
    // An hour past the claim, day 3 shows again as taken: displaying day 1 during the set-back did
    // not overwrite the stored claim.
    c.CheckData(false);
    EXPECT_EQ(c.currentDayReward, 3);
    EXPECT_TRUE(c.isGotReward);
    clock.SetLocal(2026, 3, 11, 0, 0);
    c.CheckData(false);
    EXPECT_EQ(c.currentDayReward, 4);
    EXPECT_FALSE(c.isGotReward);
}

TEST_F(DailyRewardTest, AZoneChangeNeitherBlocksNorGivesTwoClaimsOnOneDate) {
    // Eastward: claimed at 23:50 in UTC, then an hour ahead it is 00:51 of the next date.
    ClaimedAt(3, 2026, 3, 10, 23, 50);
    // One minute after the claim in UTC, so time has not gone back. In the new zone the claim
    // itself falls at 00:50 on the 11th, so the next reward opens at midnight on the 12th.
    clock.Set(engine::WallClock::SecondsFromCivil(2026, 3, 10, 23, 51, 0));
    clock.SetOffset(3600);
    Controller& east = Open();
    EXPECT_TRUE(east.isGotReward);
    EXPECT_EQ(east.currentDayReward, 3) << "not a set-back";
    clock.SetLocal(2026, 3, 12, 0, 0);
    east.CheckData(false);
    EXPECT_FALSE(east.isGotReward);
    EXPECT_EQ(east.currentDayReward, 4);

    // Westward: claimed at 00:10 an hour ahead of UTC, the new zone's clock shows the day before.
    PlayerPrefsHelper::DeleteAll();
    // The zone is set before ClaimedAt so that the claim is stored with the eastern offset, then
    // changed afterwards. The claim is at 23:10 UTC and the clock at 23:20, ten minutes later,
    // although the local date has dropped from the 10th to the 9th. The date the claim had in its
    // own zone still counts, so the 10th stays taken and the 11th opens.
    clock.SetOffset(3600);
    ClaimedAt(3, 2026, 4, 10, 0, 10);
    clock.Set(engine::WallClock::SecondsFromCivil(2026, 4, 9, 23, 20, 0));
    clock.SetOffset(0);
    Controller& west = Open();
    EXPECT_TRUE(west.isGotReward);
    EXPECT_EQ(west.currentDayReward, 3) << "an earlier local time is not a set-back";
    clock.SetLocal(2026, 4, 10, 0, 0);
    west.CheckData(false);
    EXPECT_TRUE(west.isGotReward) << "the 10th was claimed already, in the other zone";
    clock.SetLocal(2026, 4, 11, 0, 0);
    west.CheckData(false);
    EXPECT_FALSE(west.isGotReward);
}

TEST_F(DailyRewardTest, TheWaitRunsToTheNextLocalMidnightOnASummerTimeDay) {
    ChangingZoneClock zone;
    engine::ScopedWallClock use(zone);
    zone.before = 3600;
    zone.after = 7200;
    // 02:00 local on 28 March becomes 03:00: that day lasts 23 hours.
    zone.changeAt = engine::WallClock::SecondsFromCivil(2027, 3, 28, 1, 0, 0);
    zone.now = engine::WallClock::SecondsFromCivil(2027, 3, 27, 23, 0, 30);  // 00:00:30 local
    Controller& c = Open();
    ASSERT_TRUE(c.GetReward());
    // The next midnight already has the later offset, so it falls at 22:00 UTC on the 28th. From
    // 23:00:30 UTC that is 82770 seconds; using the present offset for that midnight would give an
    // hour too much.
    EXPECT_EQ(c.GetTimeRemain(), 23 * 3600 - 30);
}

TEST_F(DailyRewardTest, AnOwnedSkinDayShowsAndGrantsItsReplacement) {
    ClaimedAt(6, 2026, 3, 9, 10, 0);
    UserSkin owned = UserSkin::GetData();
    // Unlocked before Open, so the day 7 entry already shows the 1500 coins and the claim grants
    // the same thing that was shown.
    owned.AddSkinUnlock(5);
    Controller& c = Open();
    ASSERT_NE(c.CurrentDay(), nullptr);
    ASSERT_EQ(c.CurrentDay()->reward.size(), 1u);
    EXPECT_EQ(c.CurrentDay()->reward[0].type, RewardType::Coin);
    ASSERT_TRUE(c.GetReward());
    EXPECT_EQ(rewards.at(0).rewards.at(0).value, 1500);
}

TEST_F(DailyRewardTest, StalePopupsGrantNothingAndShowWhatIsOpenNow) {
    // `meanwhile` runs between opening the popup and pressing claim; `dayAfter` is the day shown
    // once that press has been refused.
    struct Case {
        const char* what;
        std::function<void()> meanwhile;
        int dayAfter;
    };
    const std::vector<Case> cases = {
        {"a skin bought since",
         [] {
             UserSkin s = UserSkin::GetData();
             s.AddSkinUnlock(5);
         },
         7},
        {"the streak broke", [this] { clock.SetLocal(2026, 3, 10, 11, 0); }, 1},
        {"the clock was set back", [this] { clock.SetLocal(2026, 3, 8, 11, 0); }, 1},
    };
    for (const Case& test : cases) {
        PlayerPrefsHelper::DeleteAll();
        ClaimedAt(6, 2026, 3, 9, 10, 0);
        // 23 hours after the claim, so the streak holds and day 7 is offered. The second case
        // moves the clock to 11:00, which makes it 25 hours and breaks the streak.
        clock.SetLocal(2026, 3, 10, 9, 0);
        Controller& c = Open({7, true});
        ASSERT_EQ(c.currentDayReward, 7) << test.what;
        int refreshed = 0;
        c.OnUpdateUI.Subscribe({}, [&refreshed] { ++refreshed; });
        test.meanwhile();
        // What is open now differs from what was shown, so the press grants nothing and refreshes
        // the popup once instead. In the skin case the day stays 7 and just its reward changes, so
        // comparing day numbers would not be enough.
        EXPECT_FALSE(c.GetReward()) << test.what;
        EXPECT_TRUE(rewards.empty()) << test.what;
        EXPECT_EQ(refreshed, 1) << test.what;
        EXPECT_EQ(c.currentDayReward, test.dayAfter) << test.what;
    }
    // After the refresh the press grants what the popup now shows.
    PlayerPrefsHelper::DeleteAll();
    ClaimedAt(6, 2026, 3, 9, 10, 0);
    clock.SetLocal(2026, 3, 10, 9, 0);
    Controller& c = Open();
    UserSkin s = UserSkin::GetData();
    s.AddSkinUnlock(5);
    EXPECT_FALSE(c.GetReward());
    ASSERT_TRUE(c.GetReward());
    EXPECT_EQ(rewards.at(0).rewards.at(0).value, 1500);
}

TEST_F(DailyRewardTest, ADayTheCycleNoLongerHasRestartsAtDayOne) {
    // Stored from a longer cycle; the configuration now has three days.
    ClaimedAt(4, 2026, 3, 9, 10, 0);
    // Day 4 was claimed the day before, but the lines end at day 3, so there is no entry to go on
    // to. The controller warns and falls back to day 1, whose 100 coins can be claimed normally.
    Controller& c = Open({5, false}, "1,Coin,100,,\n2,Coin,200,,\n3,Coin,300,,\n");
    EXPECT_EQ(c.currentDayReward, 1);
    EXPECT_FALSE(warnings_.empty());
    ASSERT_TRUE(c.GetReward());
    EXPECT_EQ(rewards.at(0).rewards.at(0).value, 100);
}

TEST_F(DailyRewardTest, ACycleWithoutDayOneGrantsNothing) {
    // A first visit starts at day 1, which these lines do not define, so the claim returns false
    // with a warning and sends no signal.
    Controller& c = Open({3, false}, "2,Coin,200,,\n3,Coin,300,,\n");
    EXPECT_FALSE(c.GetReward());
    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(warnings_.empty());
}

TEST_F(DailyRewardTest, StoredKeysRoundTripAndDamagedOnesReadAsNoClaim) {
    ClaimedAt(2, 2026, 3, 9, 10, 0);
    ASSERT_TRUE(Open().GetReward());
    const std::string stored = PlayerPrefsHelper::GetString(Controller::KEY_LAST_DAY_REWARD, "");
    EXPECT_EQ(stored, "2026-03-10T12:00:00+00:00");
    EXPECT_EQ(PlayerPrefsHelper::GetInt(Controller::KEY_ID_DAY_REWARD, 0), 3);
    const std::string list = PlayerPrefsHelper::GetString(Controller::KEY_LIST_REWARD, "");
    EXPECT_NE(list.find("\"data\""), std::string::npos);
    Controller& again = Open();
    EXPECT_TRUE(again.isGotReward);
    EXPECT_EQ(again.currentDayReward, 3);
    EXPECT_EQ(PlayerPrefsHelper::GetString(Controller::KEY_LIST_REWARD, ""), list);

    // The texts differ in kind: another date format, a month 13, a time without its zone offset.
    // The warnings are cleared each round so that the one expected comes from the text under test.
    for (const char* damaged :
         {"3/10/2026 12:00:00 PM", "2026-13-01T00:00:00+00:00", "", "2026-03-10T12:00:00"}) {
        warnings_.clear();
        PlayerPrefsHelper::SetString(Controller::KEY_LAST_DAY_REWARD, damaged);
        Controller& c = Open();
        EXPECT_EQ(c.currentDayReward, 1) << damaged;
        EXPECT_FALSE(c.isGotReward) << damaged;
        EXPECT_FALSE(warnings_.empty()) << damaged;
    }
    // This is well-formed JSON, but its day id is text instead of a number, so the stored list is
    // dropped as a whole.
    PlayerPrefsHelper::SetString(Controller::KEY_LIST_REWARD, "{\"data\":[{\"idDay\":\"x\"}]}");
    Controller& c = Open();
    ASSERT_EQ(c.GetDataReward().size(), 7u);
    EXPECT_EQ(c.GetDataReward()[0].reward.at(0).value, 300) << "rebuilt from the configuration";
}

TEST_F(DailyRewardTest, DaysAlreadyReachedKeepTheRewardsTheyShowed) {
    ClaimedAt(6, 2026, 3, 9, 10, 0);
    ASSERT_TRUE(Open().GetReward());
    EXPECT_EQ(rewards.at(0).rewards.at(0).type, RewardType::Skin);
    GameStatic::IS_UNLIMITED_HEART = true;
    clock.SetLocal(2026, 3, 10, 18, 0);
    Controller& c = Open();
    // The list counts from zero: index 1 is day 2 and index 6 is day 7.
    EXPECT_EQ(c.GetDataReward()[1].reward.at(0).type, RewardType::Heart) << "day 2 was reached before";
    EXPECT_EQ(c.GetDataReward()[6].reward.at(0).type, RewardType::Skin) << "today's, taken, stays as shown";
}

TEST(DailyRewardSettingTest, LinesMergeDaysAndCheckFindsGaps) {
    std::vector<std::string> errors;
    // Both day 1 lines merge into one entry with two rewards and the single replacement from the
    // Heart line. The lines with day `x` and type `Gem` are reported and skipped, so day 3 does
    // not exist and two entries remain.
    DailyRewardSetting s = DailyRewardSetting::FromLines(
        "1,Coin,100,,\n1,Heart,2,Coin,50\n2,Skin,4,,\nx,Coin,1,,\n3,Gem,1,,\n", &errors);
    EXPECT_EQ(errors.size(), 2u);
    ASSERT_EQ(s.dataRewards.size(), 2u);
    EXPECT_EQ(s.dataRewards[0].reward.size(), 2u);
    EXPECT_EQ(s.dataRewards[0].replaceReward.size(), 1u);
    const std::vector<std::string> problems = s.Check(3);
    EXPECT_EQ(problems.size(), 2u) << "two days for three, and a skin day without a replacement";
    EXPECT_TRUE(DailyRewardSetting::FromLines(WEEK).Check(7).empty());
}

}  // namespace
}  // namespace game
