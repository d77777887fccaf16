#include "platform/core/DateTime.h"

#include "platform/core/Assert.h"
#include "platform/core/WallClock.h"

namespace engine {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// Days between 1970-01-01 and the civil date, and back (H. Hinnant's algorithms: eras of
// 400 years starting on March 1).
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

void civilFromDays(std::int64_t days, DateTime& into) {
    days += 719'468;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    into.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    into.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    into.year = static_cast<int>(yearOfEra + era * 400 + (into.month <= 2 ? 1 : 0));
}

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

}  // namespace

DateTime DateTime::utcNow() {
    return fromUnixMicros(WallClock::nowUtcMicros(), Kind::Utc);
}

DateTime DateTime::now() {
    return fromUnixMicros(WallClock::nowUtcMicros(), Kind::Local);
}

DateTime DateTime::fromUnixMicros(std::int64_t micros, Kind kind) {
    if (kind != Kind::Utc)
        micros +=
            WallClock::localOffsetSecondsAt(floorDiv(micros, kMicrosPerSecond)) * kMicrosPerSecond;
    DateTime moment;
    moment.kind = kind;
    const std::int64_t days = floorDiv(micros, kMicrosPerDay);
    civilFromDays(days, moment);
    std::int64_t intoDay = micros - days * kMicrosPerDay;
    moment.microsecond = static_cast<int>(intoDay % kMicrosPerSecond);
    intoDay /= kMicrosPerSecond;
    moment.second = static_cast<int>(intoDay % 60);
    moment.minute = static_cast<int>(intoDay / 60 % 60);
    moment.hour = static_cast<int>(intoDay / 3600);
    return moment;
}

bool DateTime::valid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59 && microsecond >= 0 &&
           microsecond <= 999'999;
}

std::int64_t DateTime::toUnixMicros() const {
    ENGINE_ASSERT(valid(), "date-time fields out of range");
    if (!valid()) return 0;
    const std::int64_t fields = daysFromCivil(year, month, day) * kMicrosPerDay +
                                ((hour * 60 + minute) * 60 + second) * kMicrosPerSecond +
                                microsecond;
    if (kind == Kind::Utc) return fields;
    // The offset in force at the local moment: taken at the moment the fields would be in
    // UTC, then once more at the corrected moment, which settles it outside a change-over hour.
    const std::int64_t firstGuess =
        fields -
        WallClock::localOffsetSecondsAt(floorDiv(fields, kMicrosPerSecond)) * kMicrosPerSecond;
    return fields - WallClock::localOffsetSecondsAt(floorDiv(firstGuess, kMicrosPerSecond)) *
                        kMicrosPerSecond;
}

}  // namespace engine
