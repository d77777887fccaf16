#include <cstdio>

#include "data/C_Util.h"

namespace {

struct UnitLabels {
    const char* day;
    const char* hour;
    const char* minute;
    const char* second;
};

constexpr UnitLabels kShortLabels{"d", "h", "m", "s"};
constexpr UnitLabels kLongLabels{"Days", "Hours", "Minutes", "Seconds"};

// The first unit keeps its trailing space even when no second unit follows.
std::string twoUnits(std::int64_t first, const char* firstLabel, std::int64_t second,
                     const char* secondLabel) {
    std::string text = std::to_string(first) + firstLabel + " ";
    if (second >= 1) text += std::to_string(second) + secondLabel;
    return text;
}

std::string clockPart(int value) {
    if (value <= 0) return "00";
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", value);
    return digits;
}

}  // namespace

std::string C_Util::TextTime(TimeSpan duration, bool shortLabels) {
    const UnitLabels& labels = shortLabels ? kShortLabels : kLongLabels;
    if (duration.days() >= 1)
        return twoUnits(duration.days(), labels.day, duration.hours(), labels.hour);
    if (duration.hours() >= 1)
        return twoUnits(duration.hours(), labels.hour, duration.minutes(), labels.minute);
    if (duration.minutes() >= 1)
        return twoUnits(duration.minutes(), labels.minute, duration.seconds(), labels.second);
    return std::to_string(duration.seconds()) + labels.second;
}

std::string C_Util::ConvertTimeSpanToClock(TimeSpan duration) {
    return clockPart(duration.hours()) + ":" + clockPart(duration.minutes()) + ":" +
           clockPart(duration.seconds());
}

C_Util::E_WaitTime C_Util::getWaitTime(TimeSpan duration) {
    if (duration.days() >= 7) return E_WaitTime::WEEK;
    if (duration.days() >= 1) return E_WaitTime::DAY;
    if (duration.hours() >= 1) return E_WaitTime::HOUR;
    if (duration.minutes() >= 1) return E_WaitTime::MINUTE;
    return E_WaitTime::SECOND;
}
