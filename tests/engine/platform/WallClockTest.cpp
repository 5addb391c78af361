/*
 * Checks the conversion between calendar dates and seconds since 1970, and the clocks built on it.
 * Dates at the awkward edges go to seconds and back, a manual clock is set and advanced in a zone
 * two hours ahead of UTC, and a scoped clock replaces the current one for the length of a block.
 */
#include <gtest/gtest.h>

#include "engine/platform/WallClock.h"

namespace engine {
namespace {

TEST(WallClockTest, CivilDatesRoundTrip) {
    struct Row {
        int year, month, day, hour, minute, dayOfYear;
    };
    // Covers the epoch, a leap day, the last day of a leap and of a common year, 2100 (no leap
    // year, so 1 March is day 60) and a time before 1970. The last gives -53 seconds, which must
    // round down to the previous day and not towards zero.
    const Row rows[] = {
        {1970, 1, 1, 0, 0, 1},    {2024, 2, 29, 23, 59, 60}, {2024, 12, 31, 12, 0, 366},
        {2023, 12, 31, 7, 30, 365}, {2100, 3, 1, 0, 0, 60},   {1969, 12, 31, 23, 59, 365},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.year) + "-" + std::to_string(row.month) + "-" + std::to_string(row.day));
        const std::int64_t seconds = WallClock::SecondsFromCivil(row.year, row.month, row.day, row.hour, row.minute, 7);
        const CivilTime t = WallClock::CivilFromSeconds(seconds);
        EXPECT_EQ(t.year, row.year);
        EXPECT_EQ(t.month, row.month);
        EXPECT_EQ(t.day, row.day);
        EXPECT_EQ(t.hour, row.hour);
        EXPECT_EQ(t.minute, row.minute);
        EXPECT_EQ(t.second, 7);
        EXPECT_EQ(t.dayOfYear, row.dayOfYear);
    }
    // Fixes the absolute scale: 10957 days of 86400 seconds. A round trip alone would also pass if
    // both directions were shifted by the same amount.
    EXPECT_EQ(WallClock::SecondsFromCivil(2000, 1, 1, 0, 0, 0), 946684800);
}

TEST(WallClockTest, AManualClockKeepsItsZoneAndMoves) {
    ManualWallClock clock(0, 2 * 3600);
    clock.SetLocal(2024, 6, 30, 23, 59);
    EXPECT_EQ(clock.NowUtcSeconds(), WallClock::SecondsFromCivil(2024, 6, 30, 21, 59, 0));
    clock.Advance(60);
    // One minute after 23:59 the local date is already 1 July, while UTC is at 22:00 on 30 June.
    const CivilTime local = clock.LocalNow();
    EXPECT_EQ(local.month, 7);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.hour, 0);
    EXPECT_EQ(clock.FromLocal(local), clock.NowUtcSeconds());
}

TEST(WallClockTest, AScopedClockIsTheCurrentOneUntilItEnds) {
    WallClock* before = &WallClock::Current();
    ManualWallClock clock(12345);
    {
        // The manual clock is declared outside the block, so it outlives the scope that makes it
        // current.
        ScopedWallClock scoped(clock);
        EXPECT_EQ(WallClock::Current().NowUtcSeconds(), 12345);
    }
    EXPECT_EQ(&WallClock::Current(), before);
    EXPECT_GT(WallClock::Current().NowUtcSeconds(), WallClock::SecondsFromCivil(2020, 1, 1, 0, 0, 0))
        << "the system clock reads the real date";
}

}  // namespace
}  // namespace engine
