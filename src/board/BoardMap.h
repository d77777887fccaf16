#pragma once
// The board dictionary: cell -> gem, with a fixed iteration order (the board order). Entries
// sit in 42 slots; a removed entry frees its slot and the next insertion takes the most
// recently freed one, so a gem that is removed and re-filed at once keeps its place. Every
// rule that walks "every cell" walks the slots in order. Keys are board cells (x 0..6) and the
// parking rows above them (x + 10, + 20, + 30); nothing here allocates.

#include <array>
#include <cstdint>

#include "board/Puzzle.h"

namespace PuzzleGamePlay {

class BoardMap {
public:
    static constexpr int Capacity = 42;

    struct Entry {
        Point key;
        Puzzle value;
    };

    static constexpr bool isValidKey(Point p) {
        return p.y >= 0 && p.y < 6 && p.x >= 0 && p.x / 10 < KeyLevels && p.x % 10 < 7;
    }

    const Puzzle* find(Point key) const {
        const int slot = slotOf(key);
        return slot < 0 ? nullptr : &slots_[slot].value;
    }
    Puzzle* find(Point key) {
        const int slot = slotOf(key);
        return slot < 0 ? nullptr : &slots_[slot].value;
    }
    /// The gem on a board cell, or nullptr (also for coordinates off the board).
    const Puzzle* cellAt(int x, int y) const {
        if (x < 0 || x > 6 || y < 0 || y > 5) return nullptr;
        const int slot = index_[x * 6 + y];
        return slot < 0 ? nullptr : &slots_[slot].value;
    }
    bool contains(Point key) const { return slotOf(key) >= 0; }
    int slotOf(Point key) const { return isValidKey(key) ? index_[indexOf(key)] : -1; }

    /// Replaces the value of a present key in place, else inserts it (into the most recently
    /// freed slot, or at the end). False for an unsupported key or a full map.
    bool set(Point key, const Puzzle& value);
    bool erase(Point key);
    void clear();
    /// Files the slot's entry under another key, keeping its place (remove then insert).
    bool rekey(int slot, Point newKey);

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Slot access for the rules: slots 0 .. slotEnd()-1, skipping unused ones.
    int slotEnd() const { return end_; }
    bool used(int slot) const { return used_[slot]; }
    Point keyAt(int slot) const { return slots_[slot].key; }
    Puzzle& valueAt(int slot) { return slots_[slot].value; }
    const Puzzle& valueAt(int slot) const { return slots_[slot].value; }

    template <class F>
    void forEach(F&& visit) const {
        for (int s = 0; s < end_; ++s) {
            if (used_[s]) visit(slots_[s].key, slots_[s].value);
        }
    }
    template <class F>
    void forEachMutable(F&& visit) {
        for (int s = 0; s < end_; ++s) {
            if (used_[s]) visit(slots_[s].key, slots_[s].value);
        }
    }

    /// Same entries in the same order.
    bool operator==(const BoardMap& other) const;

private:
    static constexpr int KeyLevels = 4;
    static constexpr int indexOf(Point p) { return (p.x / 10) * 42 + (p.x % 10) * 6 + p.y; }

    std::array<Entry, Capacity> slots_{};
    std::array<bool, Capacity> used_{};
    std::array<std::int8_t, Capacity* KeyLevels> index_ = filledIndex();
    std::array<std::int8_t, Capacity> freed_{};  // a stack: the most recently freed on top
    int freedCount_ = 0;
    int end_ = 0;
    int count_ = 0;

    static constexpr std::array<std::int8_t, Capacity * KeyLevels> filledIndex() {
        std::array<std::int8_t, Capacity * KeyLevels> index{};
        for (auto& slot : index) slot = -1;
        return index;
    }
};

}  // namespace PuzzleGamePlay
