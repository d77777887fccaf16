#pragma once
// A small insertion-ordered map from a cell (on the board, or a parking key x + 10) to a copy
// of its gem: the before and after maps of animation steps and replay records. Stored inline
// (at most 42 entries), so building one never allocates.

#include <cstdint>

#include "board/Puzzle.h"

namespace PuzzleGamePlay {

class CellMap {
public:
    static constexpr int Capacity = 42;

    struct Entry {
        Point key;
        Puzzle value;
        bool operator==(const Entry&) const = default;
    };

    /// Board cells (x 0..6) and parking keys (x 10..16), y 0..5.
    static constexpr bool isValidKey(Point p) {
        return p.y >= 0 && p.y < 6 && ((p.x >= 0 && p.x < 7) || (p.x >= 10 && p.x < 17));
    }

    bool contains(Point key) const {
        if (!isValidKey(key)) return false;
        const int bit = bitOf(key);
        return (bits_[bit >> 6] >> (bit & 63)) & 1u;
    }
    const Puzzle* find(Point key) const;
    /// Replaces the value of a present key in place, else appends. False for a key outside the
    /// map's key range or a full map.
    bool set(Point key, const Puzzle& value);
    /// Keeps the first value of a key (a cell's state before a pass).
    bool insertIfAbsent(Point key, const Puzzle& value) { return contains(key) || set(key, value); }

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Entry* begin() const { return entries_; }
    const Entry* end() const { return entries_ + count_; }
    void clear() {
        count_ = 0;
        bits_[0] = bits_[1] = 0;
    }
    /// Same entries in the same order.
    bool operator==(const CellMap& other) const;

private:
    static constexpr int bitOf(Point p) {
        return (p.x >= 10 ? 42 + (p.x - 10) * 6 : p.x * 6) + p.y;
    }

    Entry entries_[Capacity];
    std::uint64_t bits_[2] = {0, 0};
    int count_ = 0;
};

}  // namespace PuzzleGamePlay
