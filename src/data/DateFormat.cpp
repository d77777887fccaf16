#include "data/DateFormat.h"

#include <cstdio>

namespace {

struct CivilTime {
    std::int64_t year;
    int month, day, hour, minute, second;
};

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 to a civil date (H. Hinnant's days_from_civil inverse).
CivilTime toCivil(std::int64_t secondsSinceEpoch) {
    const std::int64_t days = floorDiv(secondsSinceEpoch, 86'400);
    const std::int64_t secondOfDay = secondsSinceEpoch - days * 86'400;
    const std::int64_t shifted = days + 719'468;
    const std::int64_t era = floorDiv(shifted, 146'097);
    const std::int64_t dayOfEra = shifted - era * 146'097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year,
            month,
            day,
            static_cast<int>(secondOfDay / 3600),
            static_cast<int>(secondOfDay / 60 % 60),
            static_cast<int>(secondOfDay % 60)};
}

void appendNumber(std::string& out, std::int64_t value, int width) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%0*lld", width, static_cast<long long>(value));
    out += digits;
}

}  // namespace

namespace DateFormat {

std::string format(std::int64_t secondsSinceEpoch, std::string_view pattern) {
    const CivilTime time = toCivil(secondsSinceEpoch);
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char letter = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == letter) ++run;
        const int width = run >= 2 ? 2 : 1;
        switch (letter) {
            case 'y':
                appendNumber(out, run <= 2 ? time.year % 100 : time.year, static_cast<int>(run));
                break;
            case 'M':
                appendNumber(out, time.month, width);
                break;
            case 'd':
                appendNumber(out, time.day, width);
                break;
            case 'H':
                appendNumber(out, time.hour, width);
                break;
            case 'h':
                appendNumber(out, hour12, width);
                break;
            case 'm':
                appendNumber(out, time.minute, width);
                break;
            case 's':
                appendNumber(out, time.second, width);
                break;
            case 't':
                out += std::string_view(time.hour < 12 ? "AM" : "PM").substr(0, width);
                break;
            default:
                out.append(run, letter);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace DateFormat
