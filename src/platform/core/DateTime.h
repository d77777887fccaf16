#pragma once
// A calendar moment (proleptic Gregorian, years 1 to 9999) with what its fields mean: UTC,
// the device's local time, or unspecified (read as local time, as date-times from the
// device are). "Now" comes from WallClock, so tests fix it. Main thread only.

#include <cstdint>

namespace engine {

struct DateTime {
    enum class Kind { Unspecified, Utc, Local };

    int year = 1;         // 1 to 9999
    int month = 1;        // 1 to 12
    int day = 1;          // 1 to the month's length
    int hour = 0;         // 0 to 23
    int minute = 0;       // 0 to 59
    int second = 0;       // 0 to 59
    int microsecond = 0;  // 0 to 999999
    Kind kind = Kind::Unspecified;

    static DateTime utcNow();
    /// Now in the device's local time.
    static DateTime now();
    /// The UTC (or, with a local offset, local) fields of a moment given in microseconds since
    /// 1970-01-01 00:00:00 UTC.
    static DateTime fromUnixMicros(std::int64_t micros, Kind kind = Kind::Utc);

    /// Every field inside its range.
    bool valid() const;
    /// Microseconds since 1970-01-01 00:00:00 UTC of the moment's UTC form: local and
    /// unspecified fields are first taken back by the local offset in force then. Asserts on
    /// fields out of range (and gives 0).
    std::int64_t toUnixMicros() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace engine
