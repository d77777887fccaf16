#include <cmath>
#include <cstdio>

#include "data/QuickFunction.h"

namespace {

constexpr int kFirstPercentStat = 10;
constexpr int kLastPercentStat = 14;

// Two decimals at most, halves away from zero, no trailing zeros and no bare point.
std::string twoDecimals(float value) {
    const double rounded = std::round(double{value} * 100.0) / 100.0;
    if (rounded == 0) return "0";
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", rounded);
    std::string text = digits;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string QuickFunction::checkAttribute(int statIndex, float value) {
    std::string text = twoDecimals(value);
    if (statIndex >= kFirstPercentStat && statIndex <= kLastPercentStat) text += "%";
    return text;
}
