#pragma once
// A signed duration in 100-nanosecond ticks. Components follow the sign of the whole: a
// negative duration has zero or negative days, hours, minutes and seconds.

#include <cmath>
#include <cstdint>

struct TimeSpan {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    std::int64_t ticks = 0;

    static constexpr TimeSpan fromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                        std::int64_t seconds) {
        return {days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                seconds * kTicksPerSecond};
    }
    /// Beyond this a duration saturates, so differences of two durations cannot overflow.
    static constexpr double kMaximumSeconds = 9e11;  // about 28 500 years

    /// Rounded to the nearest tick; saturated at kMaximumSeconds; not-a-number gives zero.
    static TimeSpan fromSeconds(double seconds) {
        if (std::isnan(seconds)) return {};
        const double bounded = seconds < -kMaximumSeconds  ? -kMaximumSeconds
                               : seconds > kMaximumSeconds ? kMaximumSeconds
                                                           : seconds;
        return {static_cast<std::int64_t>(std::llround(bounded * kTicksPerSecond))};
    }

    constexpr std::int64_t days() const { return ticks / kTicksPerDay; }
    constexpr int hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr double totalSeconds() const {
        return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
    }

    constexpr bool operator==(const TimeSpan&) const = default;
};
