#pragma once
// The pick count of a tile in the enhancement box, against the amount of its stack: picking
// stops at the amount, unpicking at 0. Each step gives the count to report to the box, or
// none when the count did not move.

#include <cstdint>
#include <optional>
#include <string>

namespace pick_count {

inline std::optional<std::int32_t> pick(std::int32_t& count, std::int64_t amount) {
    ++count;
    if (count > amount) {
        count = static_cast<std::int32_t>(amount);
        return std::nullopt;
    }
    return count;
}

inline std::optional<std::int32_t> unpick(std::int32_t& count) {
    --count;
    if (count < 0) {
        count = 0;
        return std::nullopt;
    }
    return count;
}

/// "picked/amount".
inline std::string text(std::int32_t count, std::int64_t amount) {
    return std::to_string(count) + "/" + std::to_string(amount);
}

}  // namespace pick_count
