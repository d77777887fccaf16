#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/C_Util.h"
#include "data/DateFormat.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/l10n/Culture.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

TimeSpan nowSince1970() {
    return {engine::WallClock::nowUtcMicros() * 10};
}

/// Whole seconds of a stamp that may come from a server; saturated like TimeSpan.
std::int64_t wholeSeconds(double seconds) {
    DATA_FAIL_IF(std::isnan(seconds), 0, "time stamp is not a number");
    return static_cast<std::int64_t>(
        std::floor(std::clamp(seconds, -TimeSpan::kMaximumSeconds, TimeSpan::kMaximumSeconds)));
}

std::string count(std::int64_t value, const char* unit) {
    return std::to_string(value) + unit;
}

}  // namespace

std::string C_Util::TimeStampRange(double seconds, std::string_view pattern) {
    return DateFormat::format(DateFormat::kYearOneSeconds + wholeSeconds(seconds), pattern);
}

std::string C_Util::ConvertFromTimestamp(double unixTime, std::string_view pattern) {
    return DateFormat::format(wholeSeconds(unixTime), pattern);
}

std::string C_Util::ConvertFromTimestampLocal(double unixTime, std::string_view pattern) {
    const std::int64_t utc = wholeSeconds(unixTime);
    return DateFormat::format(utc + engine::WallClock::localOffsetSecondsAt(utc), pattern);
}

std::string C_Util::CaculateRelativeTime(double unixTime) {
    const TimeSpan since{nowSince1970().ticks - TimeSpan::fromSeconds(unixTime).ticks};
    const double elapsed = std::fabs(since.totalSeconds());
    if (elapsed < 60)
        return since.seconds() < 2 ? "one second ago" : count(since.seconds(), " seconds ago");
    if (elapsed < 120) return "a minute ago";
    if (elapsed < 2700) return count(since.minutes(), " minutes ago");
    if (elapsed < 5400) return "an hour ago";
    if (elapsed < 86'400) return count(since.hours(), " hours ago");
    if (elapsed < 172'800) return "yesterday";
    if (elapsed < 2'592'000) return count(since.days(), " days ago");
    const double days = static_cast<double>(since.days());
    if (elapsed < 31'104'000) {
        const auto months = static_cast<std::int64_t>(std::floor(days / 30));
        return months < 2 ? "one month ago" : count(months, " months ago");
    }
    const auto years = static_cast<std::int64_t>(std::floor(days / 365));
    return years < 2 ? "one year ago" : count(years, " years ago");
}

TimeSpan C_Util::ConvertTimeRemanning(std::int32_t unixTime) {
    return {TimeSpan::fromParts(0, 0, 0, unixTime).ticks - nowSince1970().ticks};
}

double C_Util::getTimeNewDayUTC() {
    const std::int64_t nowMicros = engine::WallClock::nowUtcMicros();
    const std::int64_t dayMicros = kSecondsPerDay * 1'000'000;
    const std::int64_t intoDay = ((nowMicros % dayMicros) + dayMicros) % dayMicros;
    return static_cast<double>(dayMicros - intoDay) / 1e6;
}

TimeSpan C_Util::getTimeSpanFrom1970() {
    return nowSince1970();
}

TimeSpan C_Util::ConvertToUnixTimestamp(const engine::DateTime& dateTime) {
    return {dateTime.toUnixMicros() * 10};
}

engine::Culture C_Util::GetCurrentCultureInfo() {
    const std::string language = engine::culture::systemLanguageName();
    const auto culture = engine::culture::forLanguageName(language);
    DATA_FAIL_IF(!culture, engine::culture::invariant(), "no culture for the system language ",
                 language);
    return *culture;
}

std::string C_Util::TimeDemo(double seconds) {
    DebugLog(engine::log::concat(seconds / kSecondsPerDay, "-", seconds / 3600, "-", seconds / 60,
                                 "-", seconds),
             0);
    return {};
}
