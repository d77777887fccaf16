#pragma once
// A dictionary that keeps its entries in the order they were added, as the configuration
// tables need (language lists, level tables walked in order). Keys are added, never
// replaced: add() of a present key is a TableError. Lookups take any key type comparable
// with K (a string_view for string keys).
//
// Cost: a small dictionary is searched linearly; beyond kLinearLimit entries an open-addressed
// table of entry numbers answers look-ups, so no node is allocated per key.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/TableError.h"

template <class K, class V>
class OrderedDict {
public:
    using Entry = std::pair<K, V>;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    /// False (and nothing changed) when the key is present.
    bool tryAdd(K key, V value) {
        if (positionOf(key) != kAbsent) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        indexLast();
        return true;
    }

    void add(K key, V value) {
        if (positionOf(key) != kAbsent) {
            std::ostringstream text;
            text << "repeated key " << key;
            throw TableError({}, text.str());
        }
        entries_.emplace_back(std::move(key), std::move(value));
        indexLast();
    }

    template <class Q>
    bool contains(const Q& key) const {
        return positionOf(key) != kAbsent;
    }
    /// nullptr when absent; valid until the next add.
    template <class Q>
    const V* find(const Q& key) const {
        const std::size_t at = positionOf(key);
        return at == kAbsent ? nullptr : &entries_[at].second;
    }
    template <class Q>
    V* find(const Q& key) {
        const std::size_t at = positionOf(key);
        return at == kAbsent ? nullptr : &entries_[at].second;
    }
    void clear() {
        entries_.clear();
        slots_.clear();
    }
    /// The entry added n-th (0-based).
    const Entry& entryAt(std::size_t n) const { return entries_.at(n); }

private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    static constexpr std::size_t kLinearLimit = 8;

    /// String keys hash as their text, so a string_view finds a std::string key.
    template <class Q>
    static std::size_t hashOf(const Q& key) {
        if constexpr (std::is_convertible_v<const Q&, std::string_view>) {
            return std::hash<std::string_view>{}(std::string_view(key));
        } else {
            return std::hash<K>{}(static_cast<K>(key));
        }
    }
    /// The first slot to probe: the hash's high bits after a multiplicative mix, so keys that
    /// differ only in high bits (ids in steps of 1000) still spread.
    std::size_t homeOf(std::size_t hash) const {
        const std::uint64_t mixed = static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> (64 - std::countr_zero(slots_.size())));
    }

    template <class Q>
    std::size_t positionOf(const Q& key) const {
        if (slots_.empty()) {
            for (std::size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i].first == key) return i;
            }
            return kAbsent;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = homeOf(hashOf(key));; slot = (slot + 1) & mask) {
            const std::uint32_t held = slots_[slot];
            if (held == 0) return kAbsent;
            if (entries_[held - 1].first == key) return held - 1;
        }
    }

    /// Slot n holds entry number + 1, or 0 when free; kept at most half full.
    void place(std::size_t entry) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = homeOf(hashOf(entries_[entry].first));
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<std::uint32_t>(entry + 1);
    }
    void indexLast() {
        const std::size_t count = entries_.size();
        if (count <= kLinearLimit) return;
        if (count * 2 <= slots_.size()) {
            place(count - 1);
            return;
        }
        slots_.assign(std::bit_ceil(count * 4), 0);
        for (std::size_t i = 0; i < count; ++i) place(i);
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // empty while the dictionary is small
};
