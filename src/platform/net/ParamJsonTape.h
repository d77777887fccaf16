#pragma once
// simdjson's parsed tape, read word by word: one 64-bit word per value (two for a number, the
// value in the second), its type character in the top byte. An object or array word holds the
// index just past its closing word in its low 32 bits and its element count above them; a
// string word holds the offset of a 32-bit length and the bytes in the string buffer. Private
// to net.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/net/ParamJsonView.h"

namespace engine::param_json {

inline constexpr std::uint64_t kPayloadMask = 0x00FFFFFFFFFFFFFF;
inline constexpr std::uint64_t kCountMask = 0xFFFFFF;

inline char typeAt(const Tape& tape, std::size_t at) {
    return static_cast<char>(tape.words[at] >> 56);
}

/// The word after the value at `at` (past its closing word for a container).
[[gnu::always_inline]] inline std::size_t afterValue(const Tape& tape, std::size_t at) {
    switch (typeAt(tape, at)) {
        case '{':
        case '[':
            return static_cast<std::uint32_t>(tape.words[at]);
        case 'l':
        case 'u':
        case 'd':
            return at + 2;
        default:
            return at + 1;
    }
}

/// The closing word of the object or array opened at `at`.
inline std::size_t closingOf(const Tape& tape, std::size_t at) {
    return static_cast<std::uint32_t>(tape.words[at]) - 1;
}

/// The element count of the object or array opened at `at`, as simdjson's size() gives it.
inline std::size_t countAt(const Tape& tape, std::size_t at) {
    return static_cast<std::size_t>((tape.words[at] >> 32) & kCountMask);
}

inline std::string_view stringAt(const Tape& tape, std::size_t at) {
    const std::uint8_t* start = tape.strings + (tape.words[at] & kPayloadMask);
    std::uint32_t length = 0;
    std::memcpy(&length, start, sizeof(length));
    return {reinterpret_cast<const char*>(start + sizeof(length)), length};
}

/// The value of a number word ('l' signed, 'd' real) at `at`.
inline std::int64_t integerAt(const Tape& tape, std::size_t at) {
    std::int64_t value = 0;
    std::memcpy(&value, &tape.words[at + 1], sizeof(value));
    return value;
}
inline double realAt(const Tape& tape, std::size_t at) {
    double value = 0;
    std::memcpy(&value, &tape.words[at + 1], sizeof(value));
    return value;
}

}  // namespace engine::param_json
