#pragma once
// simdjson's parsed tape, read word by word: one 64-bit word per value (two for a number, the
// value in the second), its type character in the top byte. An object or array word holds the
// index just past its closing word in its low 32 bits and its element count above them; a
// string word holds the offset of a 32-bit length and the bytes in the string buffer. Private
// to net.

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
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

template <class Word>
bool sameWord(const char* a, const char* b) {
    Word x;
    Word y;
    std::memcpy(&x, a, sizeof(Word));
    std::memcpy(&y, b, sizeof(Word));
    return x == y;
}

/// Equal bytes, compared inline: keys are short, so a pair of word loads (the second
/// overlapping the first) settles most without a call.
[[gnu::always_inline]] inline bool sameBytes(const char* x, const char* y, std::size_t size) {
    if (size >= 8) {
        if (size > 16) return std::memcmp(x, y, size) == 0;
        return sameWord<std::uint64_t>(x, y) && sameWord<std::uint64_t>(x + size - 8, y + size - 8);
    }
    if (size >= 4)
        return sameWord<std::uint32_t>(x, y) && sameWord<std::uint32_t>(x + size - 4, y + size - 4);
    for (std::size_t i = 0; i < size; ++i) {
        if (x[i] != y[i]) return false;
    }
    return true;
}

/// A key to look for among an object's keys. The string buffer holds each text after its
/// 32-bit length and is padded well past its last text, so two 64-bit loads at a string word's
/// offset read the length and the first twelve bytes: a key of up to twelve bytes is told
/// apart by two masked compares, a longer one compares the rest as well.
class KeyProbe {
public:
    explicit KeyProbe(std::string_view key) : key_(key) {
        static_assert(std::endian::native == std::endian::little);
        if (key.size() > std::numeric_limits<std::uint32_t>::max()) {
            headMask_ = 0;
            head_ = 1;  // no text on the tape is that long
            return;
        }
        const std::size_t inHead = key.size() < 4 ? key.size() : 4;
        const std::size_t inTail = key.size() <= 4 ? 0 : (key.size() < 12 ? key.size() - 4 : 8);
        head_ = static_cast<std::uint64_t>(key.size()) | bytesOf(key.data(), inHead) << 32;
        headMask_ = inHead == 4 ? ~std::uint64_t{0} : (std::uint64_t{1} << (32 + 8 * inHead)) - 1;
        tail_ = bytesOf(key.data() + inHead, inTail);
        tailMask_ = inTail == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * inTail)) - 1;
    }

    /// Whether the string word at `at` holds the key.
    [[gnu::always_inline]] bool matches(const Tape& tape, std::size_t at) const {
        const std::uint8_t* start = tape.strings + (tape.words[at] & kPayloadMask);
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, start, sizeof(head));
        std::memcpy(&tail, start + sizeof(head), sizeof(tail));
        if ((head & headMask_) != head_ || (tail & tailMask_) != tail_) return false;
        if (key_.size() <= 12) return true;
        return sameBytes(reinterpret_cast<const char*>(start) + 16, key_.data() + 12,
                         key_.size() - 12);
    }

private:
    static std::uint64_t bytesOf(const char* text, std::size_t count) {
        std::uint64_t bytes = 0;
        if (count == sizeof(bytes)) {
            std::memcpy(&bytes, text, sizeof(bytes));
            return bytes;
        }
        std::size_t i = 0;
        if (count >= 4) {
            std::uint32_t low = 0;
            std::memcpy(&low, text, sizeof(low));
            bytes = low;
            i = 4;
        }
        for (; i < count; ++i)
            bytes |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
        return bytes;
    }

    std::string_view key_;
    std::uint64_t head_;      // the length, then up to four bytes of text
    std::uint64_t headMask_;  // the bits of head_ a tape text must match
    std::uint64_t tail_ = 0;  // the next eight bytes of text, or fewer
    std::uint64_t tailMask_ = 0;
};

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
