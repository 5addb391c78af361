#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// A moment written as ISO 8601 local time with its UTC offset ("2026-03-07T23:50:00+01:00"), so it
// reads back the same whatever the device's language or zone.
struct IsoTime {
    std::int64_t utcSeconds = 0;
    int offsetSeconds = 0;

    static std::string Format(std::int64_t utcSeconds, int offsetSeconds);
    // Exactly the form Format writes ("Z" for a zero offset is read too); none for anything else.
    static std::optional<IsoTime> Parse(std::string_view text);
};

}  // namespace game
