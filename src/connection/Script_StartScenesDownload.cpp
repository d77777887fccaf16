// The start screen's download texts: byte sizes, speed and time left.
#include <cstdint>
#include <numeric>
#include <string>

#include "connection/Script_StartScenes.h"
#include "data/TimeSpan.h"
#include "platform/core/Assert.h"
#include "platform/core/Time.h"
#include "platform/l10n/Culture.h"
#include "platform/ui/Text.h"

namespace {

struct Digits {
    std::uint64_t integer = 0;
    std::string fraction;
};

/// value / 2^shift written exactly, rounded half away from zero to `places` decimals. The
/// shift is at most 60, so ten times a remainder still fits in 64 bits.
Digits dividedByPowerOfTwo(std::uint64_t value, int shift, int places) {
    const std::uint64_t mask = shift == 0 ? 0 : (std::uint64_t{1} << shift) - 1;
    Digits digits{value >> shift, {}};
    std::uint64_t rest = value & mask;
    for (int i = 0; i < places; ++i) {
        rest *= 10;
        digits.fraction += static_cast<char>('0' + (rest >> shift));
        rest &= mask;
    }
    if (((rest * 10) >> shift) < 5) return digits;
    for (auto digit = digits.fraction.rbegin(); digit != digits.fraction.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return digits;
        }
        *digit = '0';
    }
    ++digits.integer;
    return digits;
}

std::string sizeText(std::uint64_t value, int places) {
    const engine::Culture& culture = engine::culture::current();
    if (value == 0)
        return culture.writeDigits("0", std::string(static_cast<std::size_t>(places), '0')) +
               " bytes";
    int magnitude = 0;
    while (magnitude < 6 && (value >> (10 * (magnitude + 1))) != 0) ++magnitude;
    Digits digits = dividedByPowerOfTwo(value, 10 * magnitude, places);
    // "1023" rounds into the thousands: one unit up ("1.0 KB"). Below 2^64 the integer part
    // of the largest unit stays under 16, so this never passes the exabytes.
    if (digits.integer >= 1000) digits = dividedByPowerOfTwo(value, 10 * ++magnitude, places);
    return culture.writeDigits(std::to_string(digits.integer), digits.fraction) + " " +
           Script_StartScenes::SizeSuffixes[static_cast<std::size_t>(magnitude)];
}

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

void setText(const engine::ObjRef<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.get()) target->setText(value);
}

}  // namespace

std::string Script_StartScenes::SizeSuffix(std::int64_t value, int decimalPlaces) {
    ENGINE_ASSERT(decimalPlaces >= 0, "decimalPlaces is not negative");
    if (decimalPlaces < 0) return {};
    // The magnitude is taken unsigned, so the most negative value has one too.
    if (value < 0) return "-" + sizeText(std::uint64_t{0} - static_cast<std::uint64_t>(value), 1);
    return sizeText(static_cast<std::uint64_t>(value), decimalPlaces);
}

void Script_StartScenes::ResetUI() {
    for (const auto* text :
         {&txtPercentage, &txtFileSize, &txtTotalSize, &txtWaitTime, &txtSpeedNetwork})
        setText(*text, "");
}

void Script_StartScenes::tickDownloadSpeed() {
    if (lstSizeDown.empty()) {
        setText(txtSpeedNetwork, "");
        setText(txtWaitTime, "");
        return;
    }
    timeDown += engine::Time::deltaTime();
    if (timeDown < 1.0f) return;
    timeDown = 0;
    SpeedNetwork = std::accumulate(lstSizeDown.begin(), lstSizeDown.end(), 0.0);
    setText(txtSpeedNetwork, "(" + SizeSuffix(static_cast<std::int64_t>(SpeedNetwork), 2) + "/s)");
    if (SpeedNetwork == 0) {
        WaitTime += 1;
    } else {
        WaitTime = TotalSize != TotalSizeDown ? (TotalSize - TotalSizeDown) / SpeedNetwork : 0;
    }
    // More received than announced would read as a negative clock: nothing is left then.
    const TimeSpan left = TimeSpan::fromSeconds(WaitTime > 0 ? WaitTime : 0);
    setText(txtWaitTime, "Wait Time: " + twoDigits(left.hours()) + ":" + twoDigits(left.minutes()) +
                             ":" + twoDigits(left.seconds()));
    lstSizeDown.clear();
}
