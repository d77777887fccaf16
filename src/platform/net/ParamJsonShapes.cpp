/*
 * Finds the position of a key in an object without rescanning it, by sharing one lookup table
 * among objects that have the same keys in the same order. KeyShapes::shapeOf first tries shapes
 * it already knows, confirming each new guess against the tape, and builds a KeyShape only when
 * the guesses fail. The KeyShape then answers exact and case-blind lookups from two hash tables.
 * In an unchecked document these passes also make the refusals put off at parse time, by throwing
 * ParamJsonError.
 */
#include "platform/net/ParamJsonShapes.h"

#include <bit>
#include <cstring>

#include "platform/net/ParamDecode.h"
#include "platform/net/ParamJsonTape.h"

namespace engine::param_json {
namespace {

// 0x20 is the bit that separates ASCII cases: 'K' is 0x4B and 'k' is 0x6B. Setting it also merges
// a few other characters, such as '@' and '`', which costs only an extra comparison.
constexpr std::uint64_t kFold = 0x2020202020202020ull;

/// Mixes the length and the first and last bytes (up to eight each): keys of one shape
/// differ there almost always. With `fold` set to 0x20 in each byte, keys equal but for the
/// case of their ASCII letters hash alike.
std::uint32_t keyHash(std::string_view key, std::uint64_t fold = 0) {
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    const std::size_t size = key.size();
    // The two reads may overlap: for 10 bytes, head takes bytes 0 to 7 and tail bytes 2 to 9. No
    // read leaves the key, whatever its length.
    if (size >= 8) {
        std::memcpy(&head, key.data(), 8);
        std::memcpy(&tail, key.data() + size - 8, 8);
        head |= fold;
        tail |= fold;
    } else if (size >= 4) {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, key.data(), 4);
        std::memcpy(&last, key.data() + size - 4, 4);
        head = first | static_cast<std::uint32_t>(fold);
        tail = last | static_cast<std::uint32_t>(fold);
    } else {
        for (std::size_t i = 0; i < size; ++i)
            head |= std::uint64_t{static_cast<unsigned char>(key[i]) | (fold & 0xFF)} << (8 * i);
    }
    const std::uint64_t mixed =
        (head * 0x9E3779B97F4A7C15ull) ^ ((tail + size) * 0xC2B2AE3D27D4EB4Full);
    // The upper half is kept because the high bits of a product depend on more of the input bits
    // than the low ones.
    return static_cast<std::uint32_t>(mixed >> 32);
}

bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sameBytes(a.data(), b.data(), a.size());
}

// The path is worked out only now, by a walk from the root, so successful lookups pay nothing for
// it.
[[noreturn, gnu::cold]] void refuse(const Tape& tape, std::size_t objectAt, std::string_view key,
                                    std::string_view message) {
    throw ParamJsonError("JSON at " + pathTo(tape, objectAt, key) + ": " + std::string(message));
}

/// In an unchecked document, refuses the key's value as the parse-time check would.
[[gnu::always_inline]] inline void checkValue(const Tape& tape, std::size_t objectAt,
                                              std::size_t keyAt) {
    if (!tape.checked && typeAt(tape, keyAt + 1) == 'u') [[unlikely]]
        refuse(tape, objectAt, stringAt(tape, keyAt), "integer beyond the 64-bit signed range");
}

}  // namespace

// Only A to Z are folded; other bytes, including those of non-ASCII UTF-8 letters, must be equal.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

KeyShape::KeyShape(const Tape& tape, std::size_t at) {
    keys_.reserve(countAt(tape, at));
    const std::size_t end = closingOf(tape, at);
    for (std::size_t keyAt = at + 1; keyAt < end; keyAt = afterValue(tape, keyAt + 1))
        keys_.push_back(stringAt(tape, keyAt));
    probes_.reserve(keys_.size());
    for (const std::string_view key : keys_) probes_.emplace_back(key);
    // A power of two lets a mask replace the modulo, and more than half of the slots stay empty,
    // so each probe loop meets a zero and ends. Three keys give bit_ceil(7) = 8 slots; no keys
    // give a single empty one.
    slots_.assign(std::bit_ceil(keys_.size() * 2 + 1), 0);
    foldedSlots_.assign(slots_.size(), 0);
    const std::size_t mask = slots_.size() - 1;
    const auto place = [mask](std::vector<std::uint32_t>& slots, std::uint32_t hash,
                              std::size_t position) {
        std::size_t slot = hash & mask;
        while (slots[slot] != 0) slot = (slot + 1) & mask;
        // Positions are stored plus one because zero marks an empty slot.
        slots[slot] = static_cast<std::uint32_t>(position + 1);
    };
    for (std::size_t position = 0; position < keys_.size(); ++position) {
        place(slots_, keyHash(keys_[position]), position);
        place(foldedSlots_, keyHash(keys_[position], kFold), position);
    }
}

std::size_t KeyShape::find(std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    // Starts at the same slot as place and steps the same way, so reaching an empty slot proves
    // the key is absent.
    for (std::size_t slot = keyHash(key) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t position = slots_[slot] - 1;
        if (sameKey(keys_[position], key)) return position;
    }
    return npos;
}

std::size_t KeyShape::findIgnoringCase(std::string_view key) const {
    // Several keys may differ only in case: the first of them in the object wins.
    std::size_t first = npos;
    const std::size_t mask = foldedSlots_.size() - 1;
    for (std::size_t slot = keyHash(key, kFold) & mask; foldedSlots_[slot] != 0;
         slot = (slot + 1) & mask) {
        const std::size_t position = foldedSlots_[slot] - 1;
        // A hit does not end the search; testing the position first skips comparing keys that
        // could no longer win.
        if (position < first && equalIgnoringCase(keys_[position], key)) first = position;
    }
    return first;
}

// The order of the keys counts: {"a":1,"b":2} and {"b":1,"a":2} have different shapes. A shape's
// own keys are distinct, so a match also shows that the object repeats none.
bool KeyShape::matches(const Tape& tape, std::size_t at) const {
    if (countAt(tape, at) != keys_.size()) return false;
    const std::size_t end = closingOf(tape, at);
    std::size_t keyAt = at + 1;
    for (const KeyProbe& probe : probes_) {
        if (keyAt >= end || !probe.matches(tape, keyAt)) return false;
        checkValue(tape, at, keyAt);
        keyAt = afterValue(tape, keyAt + 1);
    }
    // The count saturates for huge objects: the walk, not the count, has the last word.
    return keyAt == end;
}

const KeyShape* KeyShapes::shapeOf(const Tape& tape, std::size_t at) {
    // A small cache indexed by tape position. Positions have meaning only within one tape, so a
    // KeyShapes must serve a single document.
    Matched& seen = matched_[at % matched_.size()];
    if (seen.shape && seen.at == at) return seen.shape;
    const KeyShape* shape = nullptr;
    if (last_ && last_->matches(tape, at)) {
        shape = last_;
    } else {
        const std::size_t count = countAt(tape, at);
        const std::string_view first = count > 0 ? stringAt(tape, at + 1) : std::string_view();
        // A guess from the first key and the count, which matches must confirm. It is a reference
        // to the table entry, so the assignment below replaces a wrong guess for the next object
        // like this one.
        const KeyShape*& likely = likely_[(keyHash(first) ^ count * 0x9E3779B1u) % likely_.size()];
        if (likely && likely->matches(tape, at)) {
            shape = likely;
        } else {
            shape = make(tape, at);
            // No more shapes can be kept. The result is not cached, so the same object is scanned
            // again on the next call, and the caller has to cope with null.
            if (!shape) return nullptr;
            likely = shape;
        }
    }
    last_ = shape;
    seen = {at, shape};
    return shape;
}

// The refusals come before the limit on shapes, so a repeated key throws even when no shape can be
// stored.
const KeyShape* KeyShapes::make(const Tape& tape, std::size_t at) {
    param_decode::KeySet seen;
    const std::size_t end = closingOf(tape, at);
    for (std::size_t keyAt = at + 1; keyAt < end; keyAt = afterValue(tape, keyAt + 1)) {
        const std::string_view key = stringAt(tape, keyAt);
        if (!seen.insert(key)) [[unlikely]]
            refuse(tape, at, key, "repeated key");
        checkValue(tape, at, keyAt);
    }
    if (shapes_.size() == kMaxShapes) return nullptr;
    // Each shape has its own allocation because last_, likely_ and matched_ hold plain pointers
    // that must survive the growth of shapes_.
    return shapes_.emplace_back(std::make_unique<KeyShape>(tape, at)).get();
}

// Walks down from the root to the object at target and then adds key. In {"a":[{"b":1}]}, with the
// inner object as target and key b, the result is /a/0/b; with the root as target it is just /b.
std::string pathTo(const Tape& tape, std::size_t target, std::string_view key) {
    std::string path;
    std::size_t at = 1;  // the root
    while (at != target) {
        const bool isObject = typeAt(tape, at) == '{';
        const std::size_t end = closingOf(tape, at);
        std::size_t child = at + 1;
        std::size_t index = 0;
        // The child whose words hold the target; each step goes one level down.
        for (; child < end; ++index) {
            const std::size_t valueAt = isObject ? child + 1 : child;
            const std::size_t next = afterValue(tape, valueAt);
            if (target >= valueAt && target < next) {
                path += '/';
                path += isObject ? std::string(stringAt(tape, child)) : std::to_string(index);
                at = valueAt;
                break;
            }
            child = next;
        }
        if (child >= end) break;  // not below this value: the path so far
    }
    path += '/';
    path += key;
    return path;
}

}  // namespace engine::param_json
