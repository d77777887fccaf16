#pragma once
// The dictionary of a player-data cache: key text → record, walked in insertion order.
// Removal leaves a hole that is compacted away once holes outnumber records, so removing and
// looking up stay O(1) on average and walking skips nothing live. Replacing a record keeps
// its place. Main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CacheKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

template <class T>
class CacheDict {
public:
    using Ptr = std::shared_ptr<T>;

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    void reserve(std::size_t count) {
        slots_.reserve(count);
        index_.reserve(count);
    }

    bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }
    Ptr find(std::string_view key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? Ptr{} : slots_[it->second].value;
    }

    /// Stores a record under a key that is not present.
    void insert(std::string key, Ptr value) {
        index_.emplace(key, slots_.size());
        slots_.push_back({std::move(key), std::move(value)});
    }
    /// Replaces the record under a present key, in its place.
    void replace(std::string_view key, Ptr value) {
        const auto it = index_.find(key);
        if (it != index_.end()) slots_[it->second].value = std::move(value);
    }
    void erase(std::string_view key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return;
        slots_[it->second].value.reset();
        index_.erase(it);
        if (slots_.size() > 2 * index_.size() + 8) compact();
    }

    /// Calls visit(key, record) for each record in order while it returns true.
    template <class Visit>
    void forEach(Visit visit) const {
        for (const Slot& slot : slots_)
            if (slot.value && !visit(slot.key, slot.value)) return;
    }

private:
    struct Slot {
        std::string key;
        Ptr value;  // empty: removed
    };

    void compact() {
        std::size_t kept = 0;
        for (Slot& slot : slots_) {
            if (!slot.value) continue;
            index_.find(slot.key)->second = kept;
            if (&slots_[kept] != &slot) slots_[kept] = std::move(slot);
            ++kept;
        }
        slots_.resize(kept);
    }

    std::vector<Slot> slots_;
    std::unordered_map<std::string, std::size_t, CacheKeyHash, std::equal_to<>> index_;
};
