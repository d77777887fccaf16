#pragma once
// The calendar clock: what time it is in UTC and how far the device's local time is from it.
// Frame timing never reads it (that is engine::Time); it serves dates, countdowns seeded by
// server stamps and daily boundaries. Tests fix "now" and the local offset with an override,
// so nothing that formats a date depends on when or where the test runs.

#include <cstdint>

namespace engine {

class WallClock {
public:
    /// Microseconds since 1970-01-01 00:00:00 UTC.
    static std::int64_t nowUtcMicros();
    /// Seconds since 1970-01-01 00:00:00 UTC, with the fraction.
    static double nowUtcSeconds();
    /// Local time minus UTC, in seconds, at the given UTC moment (seconds since 1970); it
    /// differs between moments where the device observes daylight saving.
    static std::int64_t localOffsetSecondsAt(std::int64_t utcSeconds);

    /// Fixes now and the local offset until clearOverride (tests).
    static void setOverride(std::int64_t utcMicros, std::int64_t localOffsetSeconds = 0);
    /// Moves the fixed now; only meaningful while an override is set.
    static void advanceOverride(std::int64_t micros);
    static void clearOverride();
};

}  // namespace engine
