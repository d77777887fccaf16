#pragma once
// A snapshot of the board for the line tests: one code per cell, equal for two cells exactly
// when they are the same element as matching sees it (locked, empty and missing cells get a
// code of their own, so they match nothing). Padded by two cells on every side, so the tests
// need no bounds checks. The board must not change behind it; trial swaps go through swap().

#include <array>
#include <cstdint>

#include "board/BoardMap.h"

namespace PuzzleGamePlay {

class MatchGrid {
public:
    explicit MatchGrid(const BoardMap& board) {
        for (int i = 0; i < Size; ++i) codes_[i] = static_cast<std::int16_t>(Unique + i);
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 6; ++y) {
                const Puzzle* gem = board.cellAt(x, y);
                if (gem != nullptr) set(Point(x, y), *gem);
            }
        }
        buildMasks();
    }

    /// All cells in a line of three along a row / along a column, as 42-bit sets (bit
    /// x * 6 + y). Valid for the board the grid was built from (not after swap()).
    std::uint64_t rowLineCells() const { return rowLines_; }
    std::uint64_t columnLineCells() const { return columnLines_; }
    /// The connected same-element cells around a cell (what the group search reaches), or 0
    /// when the cell's element is not one the masks track.
    std::uint64_t component(Point cell) const {
        const int code = codes_[indexOf(cell.x, cell.y)];
        if (code < 0 || code >= MaskedCodes) return 0;
        const std::uint64_t same = masks_[code];
        std::uint64_t grown = std::uint64_t{1} << cell.cellIndex();
        while (true) {
            const std::uint64_t next =
                (grown | up(grown) | down(grown) | right(grown) | left(grown)) & same;
            if (next == grown) return grown;
            grown = next;
        }
    }

    void set(Point cell, const Puzzle& gem) {
        const int i = indexOf(cell.x, cell.y);
        codes_[i] = checkPuzzleLock(gem.type)
                        ? static_cast<std::int16_t>(Unique + i)
                        : static_cast<std::int16_t>(static_cast<int>(gem.element()) + 1);
    }
    void swap(Point a, Point b) { std::swap(codes_[indexOf(a.x, a.y)], codes_[indexOf(b.x, b.y)]); }

    /// checkSameTypePuzzleNormal of two board cells.
    bool same(Point a, Point b) const {
        return codes_[indexOf(a.x, a.y)] == codes_[indexOf(b.x, b.y)];
    }

    /// checkCanEat: a line of three through the cell along a row (horizontal), a column
    /// (vertical) or either.
    bool canEat(Point cell, bool horizontal, bool vertical) const {
        const int i = indexOf(cell.x, cell.y);
        const std::int16_t c = codes_[i];
        auto pair = [&](int a, int b) { return codes_[i + a] == c && codes_[i + b] == c; };
        if (horizontal && (pair(-1, 1) || pair(-1, -2) || pair(1, 2))) return true;
        if (vertical &&
            (pair(Stride, -Stride) || pair(Stride, 2 * Stride) || pair(-Stride, -2 * Stride)))
            return true;
        return false;
    }
    bool canEatAll(Point cell) const { return canEat(cell, true, true); }

private:
    // Codes 0..5 are the elements NONE..GROUND plus one (specials without an element match
    // each other); larger codes come only from odd outside data and take the per-cell path.
    static constexpr int MaskedCodes = 6;
    static constexpr std::uint64_t Board = (std::uint64_t{1} << 42) - 1;
    static constexpr std::uint64_t Column0 = 0x041041041041ull;  // y == 0 in every row
    static constexpr std::uint64_t Column5 = Column0 << 5;

    static constexpr std::uint64_t up(std::uint64_t m) { return (m << 6) & Board; }
    static constexpr std::uint64_t down(std::uint64_t m) { return m >> 6; }
    static constexpr std::uint64_t right(std::uint64_t m) { return (m << 1) & ~Column0 & Board; }
    static constexpr std::uint64_t left(std::uint64_t m) { return (m >> 1) & ~Column5; }

    void buildMasks() {
        masks_.fill(0);
        bool odd = false;
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 6; ++y) {
                const int code = codes_[indexOf(x, y)];
                if (code >= Unique) continue;
                if (code >= MaskedCodes) {
                    odd = true;
                    continue;
                }
                masks_[code] |= std::uint64_t{1} << (x * 6 + y);
            }
        }
        rowLines_ = columnLines_ = 0;
        for (const std::uint64_t m : masks_) {
            // a triple starting at a cell: it and the next two to the right / above
            const std::uint64_t rowStart = m & left(m) & left(left(m));
            rowLines_ |= rowStart | right(rowStart) | right(right(rowStart));
            const std::uint64_t columnStart = m & down(m) & down(down(m));
            columnLines_ |= columnStart | up(columnStart) | up(up(columnStart));
        }
        if (odd) {
            // Rare odd elements: fall back to the per-cell test for every cell.
            rowLines_ = columnLines_ = 0;
            for (int i = 0; i < 42; ++i) {
                const Point cell = Point::fromCellIndex(i);
                if (canEat(cell, true, false)) rowLines_ |= std::uint64_t{1} << i;
                if (canEat(cell, false, true)) columnLines_ |= std::uint64_t{1} << i;
            }
        }
    }

    static constexpr int Stride = 10;  // 6 columns and 2 + 2 padding
    static constexpr int Size = 11 * Stride;
    static constexpr int Unique = 1000;  // codes of cells that match nothing
    static constexpr int indexOf(int x, int y) { return (x + 2) * Stride + (y + 2); }

    std::array<std::int16_t, Size> codes_;
    std::array<std::uint64_t, MaskedCodes> masks_{};
    std::uint64_t rowLines_ = 0;
    std::uint64_t columnLines_ = 0;
};

}  // namespace PuzzleGamePlay
