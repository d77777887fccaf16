#pragma once
// A set of board cells as 42 bits: the visited set of the match search and the membership
// tests of a pass. Same answers as a list of cell texts, without the text or the scan.

#include <bit>
#include <cstdint>

#include "board/Point.h"

namespace PuzzleGamePlay {

class CellSet {
public:
    constexpr bool contains(Point p) const { return p.onBoard() && (bits_ >> p.cellIndex()) & 1u; }
    constexpr void insert(Point p) {
        if (p.onBoard()) bits_ |= std::uint64_t{1} << p.cellIndex();
    }
    constexpr void erase(Point p) {
        if (p.onBoard()) bits_ &= ~(std::uint64_t{1} << p.cellIndex());
    }
    /// Adds every cell of a 42-bit set (bit x * 6 + y).
    constexpr void insertAll(std::uint64_t cells) { bits_ |= cells; }
    constexpr void clear() { bits_ = 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr int size() const { return std::popcount(bits_); }
    constexpr bool operator==(const CellSet&) const = default;

private:
    std::uint64_t bits_ = 0;
};

/// Cells in the order they were added, each at most once (the ordered sets of a pass).
class OrderedCellSet {
public:
    bool contains(Point p) const { return members_.contains(p); }
    /// False when the cell was already there.
    bool insert(Point p) {
        if (!p.onBoard() || members_.contains(p)) return false;
        members_.insert(p);
        order_[count_++] = p;
        return true;
    }
    int size() const { return count_; }
    Point operator[](int i) const { return order_[i]; }
    const Point* begin() const { return order_; }
    const Point* end() const { return order_ + count_; }
    void clear() {
        members_.clear();
        count_ = 0;
    }

private:
    CellSet members_;
    Point order_[42];
    int count_ = 0;
};

}  // namespace PuzzleGamePlay
