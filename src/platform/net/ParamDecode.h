#pragma once
// Helpers shared by the JSON and binary decoders. Private to net.

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/net/ParamObject.h"

namespace engine {

/// Appends an entry whose key the decoder has already checked for repeats, so filling an
/// object of n keys costs O(n) rather than put's O(n^2).
struct ParamObjectAccess {
    static void appendNew(ParamObject& object, std::string key, ParamValue value) {
        object.entries_.push_back({std::move(key), std::move(value)});
    }
};

namespace param_decode {

/// Detects a repeated key while one object is decoded: a linear scan for the usual dozen keys,
/// a hash set beyond, so hostile input with many keys cannot make decoding quadratic. The
/// views must outlive the set (they point into the input).
class KeySet {
public:
    explicit KeySet(std::size_t expected) { linear_.reserve(std::min(expected, kLinearLimit)); }
    /// False when the key was already inserted.
    bool insert(std::string_view key) {
        if (!hashed_.empty() || linear_.size() == kLinearLimit) return insertHashed(key);
        for (const std::string_view seen : linear_) {
            if (seen == key) return false;
        }
        linear_.push_back(key);
        return true;
    }

private:
    static constexpr std::size_t kLinearLimit = 32;

    bool insertHashed(std::string_view key) {
        if (hashed_.empty()) hashed_.insert(linear_.begin(), linear_.end());
        return hashed_.insert(key).second;
    }

    std::vector<std::string_view> linear_;
    std::unordered_set<std::string_view> hashed_;
};

/// The path to the value being decoded, for error messages ("/listHero/3/id").
class Path {
public:
    void pushKey(std::string_view key) { segments_.push_back({key, 0, true}); }
    void pushIndex(std::size_t index) { segments_.push_back({{}, index, false}); }
    void pop() { segments_.pop_back(); }
    std::string describe() const {
        if (segments_.empty()) return "/";
        std::string out;
        for (const Segment& segment : segments_) {
            out += '/';
            if (segment.isKey) out += segment.key;
            else out += std::to_string(segment.index);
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
