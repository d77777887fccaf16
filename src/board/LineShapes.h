#pragma once
// How a matched group splits into the lines it consumes: a straight line of four is one line;
// five or more cells without crossings are every row line then every column line; L, T and
// cross shapes are their crossing-free lines first, then one "bridge" per joined set of
// crossing lines, with the crossing it ended on (where its Set goes when no move touched it).

#include <cstdint>

#include "board/PointList.h"

namespace PuzzleGamePlay {

class LineShapes {
public:
    struct Piece {
        PointList cells;
        bool bridge = false;
        Point anchor;  // a bridge's last crossing
    };

    /// matched: the group's line cells in search order; rowLines / columnLines: the board's
    /// cells in a row / column line of three (42-bit sets, bit x * 6 + y).
    LineShapes(const PointList& matched, std::uint64_t rowLines, std::uint64_t columnLines);

    int size() const { return count_; }
    const Piece& operator[](int i) const { return pieces_[i]; }

private:
    static constexpr int MaxPieces = 7 + 6 + 42;  // rows, columns, at most one bridge a crossing

    Piece& add(const PointList& cells, bool bridge, Point anchor);
    void splitBridges(const PointList& matched, const PointList* rows, int rowCount,
                      const PointList* columns, int columnCount, const PointList& crossings);

    Piece pieces_[MaxPieces];
    int count_ = 0;
};

}  // namespace PuzzleGamePlay
