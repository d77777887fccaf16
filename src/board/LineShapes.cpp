#include "board/LineShapes.h"

#include <algorithm>

#include "board/CellSet.h"

namespace PuzzleGamePlay {

namespace {

bool inMask(std::uint64_t mask, Point cell) {
    return (mask >> cell.cellIndex()) & 1u;
}

/// Lines grouped by row (or column), in order of first appearance, members in matched order.
void addToLine(PointList* lines, int& count, Point cell, bool byRow) {
    for (int i = 0; i < count; ++i) {
        if (byRow ? lines[i][0].x == cell.x : lines[i][0].y == cell.y) {
            lines[i].push_back(cell);
            return;
        }
    }
    lines[count].clear();
    lines[count++].push_back(cell);
}

bool touches(const PointList& line, const PointList& cells) {
    return std::any_of(line.begin(), line.end(), [&](Point c) { return cells.contains(c); });
}

}  // namespace

LineShapes::LineShapes(const PointList& matched, std::uint64_t rowLines,
                       std::uint64_t columnLines) {
    PointList rows[7];
    PointList columns[6];
    PointList crossings;
    int rowCount = 0;
    int columnCount = 0;
    for (const Point cell : matched) {
        const bool horizontal = inMask(rowLines, cell);
        const bool vertical = inMask(columnLines, cell);
        if (horizontal) addToLine(rows, rowCount, cell, true);
        if (vertical) addToLine(columns, columnCount, cell, false);
        if (horizontal && vertical) crossings.push_back(cell);
    }
    if (matched.size() == 4) {
        if (rowCount > 0) {
            add(rows[0], false, {});
        } else if (columnCount > 0) {
            add(columns[0], false, {});
        }
        return;
    }
    if (crossings.empty()) {
        for (int i = 0; i < rowCount; ++i) add(rows[i], false, {});
        for (int i = 0; i < columnCount; ++i) add(columns[i], false, {});
        return;
    }
    splitBridges(matched, rows, rowCount, columns, columnCount, crossings);
}

LineShapes::Piece& LineShapes::add(const PointList& cells, bool bridge, Point anchor) {
    Piece& piece = pieces_[count_++];
    piece.cells = cells;
    piece.bridge = bridge;
    piece.anchor = anchor;
    return piece;
}

void LineShapes::splitBridges(const PointList& matched, const PointList* rows, int rowCount,
                              const PointList* columns, int columnCount,
                              const PointList& crossingCells) {
    bool rowCrossed[7] = {};
    bool columnCrossed[6] = {};
    CellSet consumed;
    for (int i = 0; i < rowCount; ++i) {
        rowCrossed[i] = touches(rows[i], crossingCells);
        if (rowCrossed[i]) continue;
        add(rows[i], false, {});
        for (const Point c : rows[i]) consumed.insert(c);
    }
    for (int i = 0; i < columnCount; ++i) {
        columnCrossed[i] = touches(columns[i], crossingCells);
        if (columnCrossed[i]) continue;
        add(columns[i], false, {});
        for (const Point c : columns[i]) consumed.insert(c);
    }
    CellSet leftover;
    for (const Point c : matched) {
        if (!consumed.contains(c)) leftover.insert(c);
    }

    PointList crossings = crossingCells;
    PointList bridge;
    while (!leftover.empty() && !crossings.empty()) {
        Point anchor = crossings.back();
        crossings.pop_back();
        bridge.clear();
        // Grow the bridge through every crossing line it reaches, one anchor at a time.
        while (true) {
            auto absorb = [&](const PointList* lines, int count, const bool* crossed) {
                for (int i = 0; i < count; ++i) {
                    if (!crossed[i] || !lines[i].contains(anchor)) continue;
                    for (const Point c : lines[i]) {
                        if (!bridge.contains(c)) bridge.push_back(c);
                    }
                }
            };
            absorb(rows, rowCount, rowCrossed);
            absorb(columns, columnCount, columnCrossed);
            for (const Point c : bridge) leftover.erase(c);
            const auto next = std::find_if(bridge.begin(), bridge.end(),
                                           [&](Point c) { return crossings.contains(c); });
            if (next == bridge.end()) break;
            anchor = *next;
            crossings.eraseAt(static_cast<int>(
                std::find(crossings.begin(), crossings.end(), anchor) - crossings.begin()));
        }
        if (!bridge.empty()) add(bridge, true, anchor);
    }
}

}  // namespace PuzzleGamePlay
