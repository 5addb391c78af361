/*
 * Checks the daily allowance of rewarded videos against a clock the test moves by hand. Counters
 * live in the player's profile together with the day and year they belong to, so a second
 * RewardedVideo on the same profile stands for a restart of the game. Reading a counter on another
 * date gives the full allowance again.
 */
#include <gtest/gtest.h>

#include "engine/platform/WallClock.h"
#include "game/core/PlayerPrefsHelper.h"
#include "game/economy/RewardedVideo.h"
#include "support/ProfileFixture.h"

namespace game {
namespace {

class RewardedVideoBudgetTest : public testing::ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // Day 70 of the leap year 2024: 31 + 29 + 10. The stored day numbers below rely on it.
        clock.SetLocal(2024, 3, 10, 10, 0);
    }
    // Must stay declared before scoped, which takes it by reference: members are built in this
    // order and destroyed in reverse.
    engine::ManualWallClock clock{0, 3600};
    engine::ScopedWallClock scoped{clock};
    RewardedVideo::Setting setting;
};

TEST_F(RewardedVideoBudgetTest, ThreeCoinVideosADayThenRefusedUntilTomorrow) {
    RewardedVideo videos(setting);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(videos.ViewCompleteAdsCoin());
    EXPECT_FALSE(videos.ViewCompleteAdsCoin()) << "a spend at 0 is refused";
    EXPECT_EQ(videos.CurrentVideoCoin(), 0);
    EXPECT_EQ(videos.CurrentVideoHeart(), 3) << "the kinds are counted apart";

    RewardedVideo restarted(setting);
    EXPECT_EQ(restarted.CurrentVideoCoin(), 0) << "the same day after a restart";

    clock.SetLocal(2024, 3, 10, 23, 59, 59);
    EXPECT_EQ(videos.CurrentVideoCoin(), 0);
    // One second leads into March 11. Nothing is spent or created in between, so the read itself
    // has to notice the new day, and it also stores day 71.
    clock.Advance(1);
    EXPECT_EQ(videos.CurrentVideoCoin(), 3) << "a run past midnight refills";
    EXPECT_EQ(PlayerPrefsHelper::GetInt(RewardedVideo::KEY_LAST_PLAYED_DAY, 0), 71);
}

TEST_F(RewardedVideoBudgetTest, TheSameDayAYearLaterIsAnotherDay) {
    RewardedVideo videos(setting);
    // Leaves 2 heart videos, so the 3 read a year later can only come from a refill; comparing the
    // day number alone would still give 2.
    EXPECT_TRUE(videos.ViewCompleteAdsHeart());
    clock.SetLocal(2025, 3, 11, 10, 0);  // day 70 of 2025, as 2024-03-10 was day 70
    EXPECT_EQ(videos.CurrentVideoHeart(), 3);
    EXPECT_EQ(PlayerPrefsHelper::GetInt(RewardedVideo::KEY_LAST_PLAYED_YEAR, 0), 2025);
}

TEST_F(RewardedVideoBudgetTest, AProfileWithoutTheYearKeyMeansThisYear) {
    PlayerPrefsHelper::SetInt(RewardedVideo::KEY_LAST_PLAYED_DAY, 70);
    // A missing year must not count as another date, or this 1 would be refilled to 3.
    PlayerPrefsHelper::SetInt(RewardedVideo::KEY_VIDEO_COIN, 1);
    RewardedVideo videos(setting);
    EXPECT_EQ(videos.CurrentVideoCoin(), 1);
}

TEST_F(RewardedVideoBudgetTest, StoredCountersAreClampedAndDamagedOnesReadAsTheMaximum) {
    // Today's date is stored first; with another date the refill would replace the odd counters
    // before they could be read.
    PlayerPrefsHelper::SetInt(RewardedVideo::KEY_LAST_PLAYED_DAY, 70);
    PlayerPrefsHelper::SetInt(RewardedVideo::KEY_LAST_PLAYED_YEAR, 2024);
    PlayerPrefsHelper::SetInt(RewardedVideo::KEY_VIDEO_COIN, -4);
    PlayerPrefsHelper::SetInt(RewardedVideo::KEY_VIDEO_HEART, 50);
    // Written through store() and not PlayerPrefsHelper, so the text lies under the key as it is
    // and cannot be read back as a number.
    store().Set(RewardedVideo::KEY_VIDEO_SPINWHEEL, "not enciphered");
    RewardedVideo videos(setting);
    EXPECT_EQ(videos.CurrentVideoCoin(), 0);
    EXPECT_FALSE(videos.ViewCompleteAdsCoin());
    EXPECT_EQ(videos.CurrentVideoHeart(), 3);
    EXPECT_EQ(videos.CurrentVideoSpinWheel(), 3);
    EXPECT_EQ(videos.CurrentVideoSkip(), 999) << "missing reads as the maximum";
    videos.SetCurrentVideoSkip(-1);
    EXPECT_EQ(videos.CurrentVideoSkip(), 0);
}

TEST_F(RewardedVideoBudgetTest, CountersRoundTripThroughTheProfile) {
    RewardedVideo videos(setting);
    videos.SetCurrentVideoSpinWheel(2);
    EXPECT_TRUE(videos.ViewCompleteAdsSkip());
    RewardedVideo again(setting);
    EXPECT_EQ(again.CurrentVideoSpinWheel(), 2);
    // The skip allowance starts at 999, and the one view before the restart took one off.
    EXPECT_EQ(again.CurrentVideoSkip(), 998);
    EXPECT_EQ(again.ValueVideoCoin(), 1000);
    EXPECT_EQ(again.ValueVideoHeart(), 3);
}

}  // namespace
}  // namespace game
