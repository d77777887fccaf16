#pragma once
// The key shapes of one parsed document: each distinct key list its objects hold, with an
// index from key to position made once per shape. A look-up in an object of a known shape
// finds a key's position, or that it is absent, without comparing it to every key. An object
// is matched to its shape once, by comparing its keys in order; a new shape is checked for a
// repeated key as it is made, so an object matched to a shape holds no repeated key. Used by
// the views of one document, on one thread. Private to net.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ParamJsonTape.h"
#include "platform/net/ParamJsonView.h"

namespace engine::param_json {

/// ASCII letters compared without case; other bytes as they are.
bool equalIgnoringCase(std::string_view a, std::string_view b);

class KeyShape {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    /// The keys of the object opened at `at`; the caller has checked them for repeats.
    KeyShape(const Tape& tape, std::size_t at);

    std::size_t size() const { return keys_.size(); }
    std::span<const std::string_view> keys() const { return keys_; }
    /// Whether the key at `position` (in range) is `key`.
    bool keyIs(std::size_t position, std::string_view key) const {
        const std::string_view own = keys_[position];
        return own.size() == key.size() && sameBytes(own.data(), key.data(), key.size());
    }
    /// The key's position, or npos.
    std::size_t find(std::string_view key) const;
    /// The first key equal to `key` when ASCII letters are compared without case, or npos.
    std::size_t findIgnoringCase(std::string_view key) const;
    /// Whether the object opened at `at` holds exactly these keys, in this order. In an
    /// unchecked document, a value the parse-time check refuses throws ParamJsonError.
    bool matches(const Tape& tape, std::size_t at) const;

private:
    std::vector<std::string_view> keys_;      // views into the document's strings
    std::vector<KeyProbe> probes_;            // the same keys, for one-compare matching
    std::vector<std::uint32_t> slots_;        // position + 1 per slot, 0 when free; a power of two
    std::vector<std::uint32_t> foldedSlots_;  // the same, hashed without the letters' case
};

class KeyShapes {
public:
    /// A document holds at most this many shapes; objects of further shapes are not indexed.
    static constexpr std::size_t kMaxShapes = 4096;

    /// The shape of the object opened at `at`, made when none of the shapes it may have
    /// matches; null when the document has kMaxShapes already. An object that repeats a key,
    /// or holds an integer beyond the 64-bit signed range, throws ParamJsonError naming the
    /// path to it, with the text the parse-time check gives.
    const KeyShape* shapeOf(const Tape& tape, std::size_t at);

private:
    /// A shape made for the object, or null past kMaxShapes; throws on a repeated key.
    const KeyShape* make(const Tape& tape, std::size_t at);

    std::vector<std::unique_ptr<KeyShape>> shapes_;
    // Objects matched lately, by tape index: a view made again over one object (a row read
    // through getObject twice) is not matched again.
    struct Matched {
        std::size_t at = 0;
        const KeyShape* shape = nullptr;
    };
    std::array<Matched, 64> matched_{};
    // The shape an object may have, by its key count and first key: each object is compared
    // with one or two shapes, never with all of them.
    std::array<const KeyShape*, 256> likely_{};
    const KeyShape* last_ = nullptr;  // the shape matched last: rows of a table share one
};

/// "/listHero/3/id": the path from the root to the object at `target`, then its key `key`.
std::string pathTo(const Tape& tape, std::size_t target, std::string_view key);

}  // namespace engine::param_json
