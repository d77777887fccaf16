#pragma once
// Writes a calendar moment with a date-time pattern: "yyyy" year, "MM" month, "dd" day,
// "HH" hour 00-23, "hh" hour 01-12, "mm" minutes, "ss" seconds, "tt" AM or PM; a single
// letter is the same field without the leading zero ("t": "A" or "P"). Any other character
// is copied. The proleptic Gregorian calendar, any year from 1 on.

#include <cstdint>
#include <string>
#include <string_view>

namespace DateFormat {

/// Seconds since 1970-01-01 00:00:00 of the moment to write, in the time zone it is to be
/// shown in (add the local offset first for local time).
std::string format(std::int64_t secondsSinceEpoch, std::string_view pattern);

/// Seconds from 1970-01-01 00:00:00 back to 0001-01-01 00:00:00 (negative).
inline constexpr std::int64_t kYearOneSeconds = -62'135'596'800;

}  // namespace DateFormat
