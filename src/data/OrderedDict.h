#pragma once
// A dictionary that keeps its entries in the order they were added, as the configuration
// tables need (language lists, level tables walked in order). Keys are added, never
// replaced: add() of a present key is a TableError. Lookups take any key type comparable
// with K (a string_view for string keys).

#include <cstddef>
#include <map>
#include <sstream>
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
        if (index_.find(key) != index_.end()) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    void add(K key, V value) {
        if (index_.find(key) != index_.end()) {
            std::ostringstream text;
            text << "repeated key " << key;
            throw TableError({}, text.str());
        }
        tryAdd(std::move(key), std::move(value));
    }

    template <class Q>
    bool contains(const Q& key) const {
        return index_.find(key) != index_.end();
    }
    /// nullptr when absent; valid until the next add.
    template <class Q>
    const V* find(const Q& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    template <class Q>
    V* find(const Q& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    /// The entry added n-th (0-based).
    const Entry& entryAt(std::size_t n) const { return entries_.at(n); }

private:
    std::vector<Entry> entries_;
    std::map<K, std::size_t, std::less<>> index_;
};
