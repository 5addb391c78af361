/*
 * Converts between instants and calendar dates, and holds the pointer to the clock in use. Local
 * times are handled by shifting an instant by the zone's offset and then doing plain UTC
 * arithmetic on it, so the two static conversions serve every clock. ScopedWallClock swaps the
 * shared pointer and puts it back, so nested scopes must end in reverse order.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

// Not owned: a clock set here must outlive its time as the current one.
WallClock* current = nullptr;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days since 1970-01-01 of a proleptic Gregorian date (the usual era-based conversion).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Rounds down where plain division rounds towards zero, so one second before 1970 is day -1 at
// 23:59:59, not day 0 with a negative time.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

CivilTime WallClock::CivilFromSeconds(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, 86400);
    const int secondOfDay = static_cast<int>(seconds - days * 86400);
    // Counts days from 0000-03-01, the start of a 400-year era of 146097 days. Day 0 (1970-01-01)
    // becomes 719468: era 4, year 369 of it, day 306 from March, which is 1 January.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    CivilTime t;
    t.day = doy - (153 * mp + 2) / 5 + 1;
    t.month = mp < 10 ? mp + 3 : mp - 9;
    t.year = static_cast<int>(yoe + era * 400) + (t.month <= 2 ? 1 : 0);
    static constexpr int FIRST_DAY[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    t.dayOfYear = FIRST_DAY[t.month - 1] + t.day + (t.month > 2 && IsLeap(t.year) ? 1 : 0);
    t.hour = secondOfDay / 3600;
    t.minute = secondOfDay / 60 % 60;
    t.second = secondOfDay % 60;
    return t;
}

std::int64_t WallClock::SecondsFromCivil(int year, int month, int day, int hour, int minute, int second) {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

CivilTime WallClock::Local(std::int64_t utcSeconds) const {
    return CivilFromSeconds(utcSeconds + UtcOffsetSeconds(utcSeconds));
}

std::int64_t WallClock::FromLocal(const CivilTime& local) const {
    const std::int64_t asUtc =
        SecondsFromCivil(local.year, local.month, local.day, local.hour, local.minute, local.second);
    // The offset at the guess, then at the corrected instant, settles across a summer-time change.
    std::int64_t guess = asUtc - UtcOffsetSeconds(asUtc);
    // With a change from +1 to +2 hours at 01:00 UTC, local 01:30 first reads +2 and guesses 23:30
    // the day before; the offset there is +1, giving the right 00:30 UTC.
    return asUtc - UtcOffsetSeconds(guess);
}

WallClock& WallClock::Current() {
    static SystemWallClock system;
    return current != nullptr ? *current : system;
}

void WallClock::SetCurrent(WallClock* clock) {
    current = clock;
}

std::int64_t SystemWallClock::NowUtcSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemWallClock::UtcOffsetSeconds(std::int64_t utcSeconds) const {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // An instant the C library cannot convert is treated as having no offset from UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

void ManualWallClock::SetLocal(int year, int month, int day, int hour, int minute, int second) {
    // Uses the offset held now; a later SetOffset keeps the instant and so changes the local time
    // shown.
    now_ = SecondsFromCivil(year, month, day, hour, minute, second) - offset_;
}

// Saves the raw pointer rather than Current(), so a null is put back as null and the system clock
// stays the fallback.
ScopedWallClock::ScopedWallClock(WallClock& clock) : previous_(current) {
    WallClock::SetCurrent(&clock);
}

ScopedWallClock::~ScopedWallClock() {
    WallClock::SetCurrent(previous_);
}

}  // namespace engine
