/*
 * Converts between UTC seconds with an offset and a text in which every field has a fixed
 * position. Format adds the offset before splitting the time into calendar fields, and Parse
 * subtracts it again after putting them together. Parse checks the shape first, then the ranges,
 * then the zone, and gives no value at the first failure.
 */
#include "game/daily/IsoTime.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/WallClock.h"

namespace game {

namespace {

// The length is tested before any character is read, so a short text fails cleanly. `out` changes
// only on success.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

bool Is(std::string_view text, std::size_t at, char c) {
    return at < text.size() && text[at] == c;
}

// Needs a month from 1 to 12, as it indexes the table. Parse tests the month earlier in the same
// condition, so a bad one never gets here.
int DaysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

}  // namespace

std::string IsoTime::Format(std::int64_t utcSeconds, int offsetSeconds) {
    const engine::CivilTime t = engine::WallClock::CivilFromSeconds(utcSeconds + offsetSeconds);
    // The sign is printed separately, so the parts come from the magnitude: -19800 seconds gives
    // 330 minutes and "-05:30".
    const int magnitude = std::abs(offsetSeconds) / 60;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, offsetSeconds < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return text;
}

std::optional<IsoTime> IsoTime::Parse(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, 0, 4, year) || !Is(text, 4, '-') || !Digits(text, 5, 2, month) || !Is(text, 7, '-') ||
        !Digits(text, 8, 2, day) || !Is(text, 10, 'T') || !Digits(text, 11, 2, hour) || !Is(text, 13, ':') ||
        !Digits(text, 14, 2, minute) || !Is(text, 16, ':') || !Digits(text, 17, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;
    int offset = 0;
    if (text.size() == 20 && text[19] == 'Z') {
        offset = 0;
    } else {
        int offsetHours = 0, offsetMinutes = 0;
        // The size test comes first: it keeps index 19 in bounds and refuses trailing text.
        if (text.size() != 25 || (text[19] != '+' && text[19] != '-') || !Digits(text, 20, 2, offsetHours) ||
            !Is(text, 22, ':') || !Digits(text, 23, 2, offsetMinutes) || offsetHours > 18 ||
            offsetMinutes > 59)
            return std::nullopt;
        offset = (offsetHours * 3600 + offsetMinutes * 60) * (text[19] == '-' ? -1 : 1);
    }
    IsoTime parsed;
    parsed.offsetSeconds = offset;
    // "2026-03-07T23:50:00+01:00" has an offset of 3600, so the moment is 22:50 UTC.
    parsed.utcSeconds = engine::WallClock::SecondsFromCivil(year, month, day, hour, minute, second) - offset;
    return parsed;
}

}  // namespace game
