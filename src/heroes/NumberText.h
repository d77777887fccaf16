#pragma once
// A number's default decimal text: the shortest text that reads back as the same float
// ("1234.5", "10", "0.25").

#include <charconv>
#include <string>

namespace hero_text {

inline std::string numberText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace hero_text
