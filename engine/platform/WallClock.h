#pragma once

#include <cstdint>

namespace engine {

// A calendar date and time of day as shown to the player, in one time zone.
struct CivilTime {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int dayOfYear = 1;  // 1..366
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The date and time of the world outside the game: the instant (seconds since 1970 UTC) and the local
// time zone's offset. Rules that read the date (daily limits, reminders) ask the current clock, which
// tests replace with a manual one they set and move. The simulation never reads it.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual std::int64_t NowUtcSeconds() const = 0;
    // Seconds the local time zone is ahead of UTC at `utcSeconds` (summer time included).
    virtual int UtcOffsetSeconds(std::int64_t utcSeconds) const = 0;

    CivilTime LocalNow() const { return Local(NowUtcSeconds()); }
    CivilTime Local(std::int64_t utcSeconds) const;
    // The instant of a local date and time (the offset of the result's own moment is used).
    std::int64_t FromLocal(const CivilTime& local) const;

    // The clock every rule reads: the system clock unless a test set another (null restores it).
    static WallClock& Current();
    static void SetCurrent(WallClock* clock);

    // Calendar arithmetic in UTC, shared with the clocks.
    static CivilTime CivilFromSeconds(std::int64_t seconds);
    static std::int64_t SecondsFromCivil(int year, int month, int day, int hour, int minute, int second);
};

// The machine's clock and time zone.
class SystemWallClock : public WallClock {
public:
    std::int64_t NowUtcSeconds() const override;
    int UtcOffsetSeconds(std::int64_t utcSeconds) const override;
};

// A clock that stands still until moved, in a fixed time zone; for tests and recorded runs.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(std::int64_t utcSeconds = 0, int offsetSeconds = 0)
        : now_(utcSeconds), offset_(offsetSeconds) {}
    std::int64_t NowUtcSeconds() const override { return now_; }
    int UtcOffsetSeconds(std::int64_t) const override { return offset_; }

    void Set(std::int64_t utcSeconds) { now_ = utcSeconds; }
    // Sets the local date and time in this clock's zone.
    void SetLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void Advance(std::int64_t seconds) { now_ += seconds; }
    void SetOffset(int offsetSeconds) { offset_ = offsetSeconds; }

private:
    std::int64_t now_;
    int offset_;
};

// Installs a clock as the current one for a scope, restoring the previous one after.
class ScopedWallClock {
public:
    explicit ScopedWallClock(WallClock& clock);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    WallClock* previous_;
};

}  // namespace engine
