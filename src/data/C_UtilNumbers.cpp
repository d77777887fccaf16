#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/C_Util.h"

#include "data/DataHooks.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kMoneySuffixes[] = {"K", "M", "B", "T", "Q"};

std::string wholeNumberText(double number) {
    char digits[64];
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(number));
    } else {
        std::snprintf(digits, sizeof digits, "%.15g", number);
    }
    return digits;
}

}  // namespace

std::string C_Util::formatMoneyByText(std::int64_t amount) {
    if (amount < 1000) return std::to_string(amount);
    std::int64_t value = amount;
    int thousands = 0;
    while (value > 999'999) {
        value /= 1000;
        ++thousands;
    }
    ++thousands;
    std::string text = std::to_string(value / 1000);
    // Decimals are truncated to hundredths; a rest below ten shows none at all.
    const std::int64_t rest = value % 1000;
    if (rest >= 10) {
        char decimals[8];
        std::snprintf(decimals, sizeof decimals, ".%02d", static_cast<int>(rest / 10));
        text += decimals;
    }
    text += thousands <= 5 ? kMoneySuffixes[thousands - 1] : "Q+";
    return text;
}

std::string C_Util::formatNumberDot(double number) {
    std::string text = wholeNumberText(number);
    if (!(number >= 10'000)) return text;
    const std::size_t point = text.find_first_not_of("0123456789");
    const std::size_t integerDigits = point == std::string::npos ? text.size() : point;
    for (std::size_t at = integerDigits; at > 3; at -= 3) text.insert(at - 3, ".");
    return text;
}

std::optional<std::int32_t> C_Util::reverseNumberDot(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c != '.') digits += c;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    DATA_FAIL_IF(error != std::errc{} || end != digits.data() + digits.size(), std::nullopt,
                 "not a dot-grouped 32-bit number: \"", text, "\"");
    return value;
}

std::string C_Util::GetNameMoneyByType(std::int32_t type) {
    static constexpr std::string_view kNames[] = {"CRYSTAL",        "GOLD",
                                                  "HEROIC_DEEDS",   "BREAKTHROUGH_MATERIAL",
                                                  "MANUSCRIPTS",    "HERO_RESIN",
                                                  "ELEMENT_BANNER", "KINGDOM_BANNER",
                                                  "HERO_BANNER",    "FRIENDSHIP_BANNER"};
    if (type < 0 || type >= static_cast<std::int32_t>(std::size(kNames))) return {};
    return DataHooks::translate(kNames[type]);
}
