#pragma once
// Helpers shared by the JSON and binary decoders. Private to net.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/net/ParamObject.h"

namespace engine {

/// Appends an entry whose key the decoder has already checked for repeats, so filling an
/// object of n keys costs O(n) rather than put's O(n^2).
struct ParamObjectAccess {
    /// The new entry's value, null, for the decoder to fill in place.
    static ParamValue& appendNew(ParamObject& object, std::string_view key) {
        ParamEntry& entry = object.entries_.emplace_back();  // the value is made null in place
        entry.key = std::string(key);
        return entry.value;
    }
};

/// Replaces a value the decoder owns (never one holding its source) without a temporary.
struct ParamValueAccess {
    template <class T, class... Args>
    static T& emplace(ParamValue& value, Args&&... args) {
        return value.storage_.template emplace<T>(std::forward<Args>(args)...);
    }
};

struct ParamArrayAccess {
    /// A new null element at the end, for the decoder to fill in place.
    static ParamValue& appendNew(ParamArray& array) { return array.values_.emplace_back(); }
};

namespace param_decode {

/// Detects a repeated key while one object is decoded: a small open-addressed table for the
/// usual few dozen keys (about one comparison a key), a hash set beyond, so hostile input with
/// many keys cannot make decoding quadratic. The views must outlive the set (they point into
/// the input).
class KeySet {
public:
    /// False when the key was already inserted.
    bool insert(std::string_view key) {
        if (count_ < kInlineLimit) {
            // Most keys differ in length or at their ends: compare those before the bytes.
            const std::uint32_t mark = markOf(key);
            for (std::size_t slot = (mark * 2654435761u) >> (32 - kSlotBits);;
                 slot = (slot + 1) & (kSlots - 1)) {
                const std::uint8_t held = slots_[slot];
                if (held == 0) {
                    slots_[slot] = static_cast<std::uint8_t>(count_ + 1);
                    marks_[count_] = mark;
                    keys_[count_++] = key;
                    return true;
                }
                if (marks_[held - 1] == mark && keys_[held - 1] == key) return false;
            }
        }
        if (hashed_.empty()) hashed_.insert(keys_.begin(), keys_.end());
        return hashed_.insert(key).second;
    }

private:
    static constexpr std::size_t kInlineLimit = 32;
    static constexpr std::size_t kSlotBits = 6;  // twice the keys held inline: short probes
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

    static std::uint32_t markOf(std::string_view key) {
        if (key.empty()) return 0;
        return static_cast<std::uint32_t>(key.size()) << 16 ^
               static_cast<std::uint32_t>(static_cast<unsigned char>(key.front())) << 8 ^
               static_cast<unsigned char>(key.back());
    }

    std::array<std::uint8_t, kSlots> slots_{};         // 1 + the index of the key held, 0 for free
    std::array<std::string_view, kInlineLimit> keys_;  // inline: no allocation per object
    std::array<std::uint32_t, kInlineLimit> marks_;
    std::size_t count_ = 0;
    std::unordered_set<std::string_view> hashed_;
};

/// The path to a value that failed to decode, for error messages ("/listHero/3/id"). Built
/// only on failure, as the decoder unwinds (innermost segment first), so successful decoding
/// pays nothing for it. The views point into the input.
class FailurePath {
public:
    void addKey(std::string_view key) { segments_.push_back({key, 0, true}); }
    void addIndex(std::size_t index) { segments_.push_back({{}, index, false}); }
    std::string describe() const {
        if (segments_.empty()) return "/";
        std::string out;
        for (auto it = segments_.rbegin(); it != segments_.rend(); ++it) {
            out += '/';
            if (it->isKey)
                out += it->key;
            else
                out += std::to_string(it->index);
        }
        return out;
    }

private:
    struct Segment {
        std::string_view key;
        std::size_t index;
        bool isKey;
    };
    std::vector<Segment> segments_;
};

}  // namespace param_decode
}  // namespace engine
