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

}  // namespace PuzzleGamePlay
