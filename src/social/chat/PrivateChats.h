#pragma once
// The private conversations keyed by partner id, in the order they came: the load reply's
// order, then conversations that a pushed message opened. A replaced conversation keeps its
// place. Lookups are linear: a player has a handful of conversations.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "social/chat/M_Chat.h"

class PrivateChats {
public:
    using Entry = std::pair<std::int64_t, M_Chat>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    iterator find(std::int64_t partner) {
        return std::find_if(begin(), end(),
                            [partner](const Entry& e) { return e.first == partner; });
    }
    const_iterator find(std::int64_t partner) const {
        return std::find_if(begin(), end(),
                            [partner](const Entry& e) { return e.first == partner; });
    }
    bool contains(std::int64_t partner) const { return find(partner) != end(); }
    /// Throws std::out_of_range for a partner without a conversation.
    const M_Chat& at(std::int64_t partner) const {
        const auto found = find(partner);
        if (found == end()) throw std::out_of_range("no private conversation with that partner");
        return found->second;
    }
    /// Replaces in place, or appends.
    void insert_or_assign(std::int64_t partner, M_Chat conversation) {
        if (const auto found = find(partner); found != end()) {
            found->second = std::move(conversation);
            return;
        }
        entries_.emplace_back(partner, std::move(conversation));
    }
    /// The number of conversations removed: 0 or 1.
    std::size_t erase(std::int64_t partner) {
        const auto found = find(partner);
        if (found == end()) return 0;
        entries_.erase(found);
        return 1;
    }

private:
    std::vector<Entry> entries_;
};
