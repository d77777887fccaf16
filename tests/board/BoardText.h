#pragma once
// Test boards written as the rules write them: seven rows from the top (x = 6 down to 0),
// six cells each. A cell is a kind number (0..4 elements, 100 locked, -1 empty), or B/S for a
// Bomb/Set followed by its element digit ("B2" is an ICE Bomb, "S" alone has no element).

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "board/BoardPuzzle.h"

namespace board_test {

using namespace PuzzleGamePlay;

inline Puzzle parseCell(const std::string& token, Point cell) {
    if (token[0] == 'B' || token[0] == 'S') {
        const PuzzleType kind = token[0] == 'B' ? PuzzleType::Bomb : PuzzleType::Set;
        const PuzzleType element =
            token.size() > 1 ? static_cast<PuzzleType>(token[1] - '0') : PuzzleType::NONE;
        return Puzzle(cell, kind, element);
    }
    if (token == "L") return Puzzle(cell, PuzzleType::LOCK_100);
    return Puzzle(cell, static_cast<PuzzleType>(std::stoi(token)));
}

/// Lays the rows out in board-array order, as a server board is.
inline void layOut(BoardPuzzle& board, const std::string& rows) {
    std::istringstream in(rows);
    BoardMap& map = board.getDicBoard();
    map.clear();
    std::string token;
    for (int i = 0; i < BoardPuzzle::BoardCells; ++i) {
        in >> token;
        const Point cell(6 - i / 6, i % 6);
        map.set(cell, parseCell(token, cell));
    }
}

/// The board in the same notation (specials with their element digit, NONE as -1).
inline std::string rowsOf(const BoardPuzzle& board) {
    std::string out;
    for (int x = 6; x >= 0; --x) {
        for (int y = 0; y < 6; ++y) {
            const Puzzle* gem = board.getDicBoard().cellAt(x, y);
            std::string cell = "?";
            if (gem != nullptr) {
                if (gem->type == PuzzleType::LOCK_100) {
                    cell = "L";
                } else if (checkSpeicalPuzzle(gem->type)) {
                    cell = gem->type == PuzzleType::Bomb ? "B" : "S";
                    if (gem->TargetTypePuzzle != PuzzleType::NONE)
                        cell += std::to_string(static_cast<int>(gem->TargetTypePuzzle));
                } else {
                    cell = std::to_string(static_cast<int>(gem->type));
                }
            }
            out += cell;
            out += y < 5 ? " " : "\n";
        }
    }
    return out;
}

inline const Puzzle& at(const BoardPuzzle& board, int x, int y) {
    const Puzzle* gem = board.getDicBoard().cellAt(x, y);
    EXPECT_NE(gem, nullptr) << "no gem at (" << x << "," << y << ")";
    static const Puzzle missing;
    return gem != nullptr ? *gem : missing;
}

/// A scripted draw sequence: what RandomTypeGem gives for a generator seeded alike.
inline PuzzleType nextElement(engine::Random& twin) {
    const int r = twin.range(0, 100);
    return static_cast<PuzzleType>(r < 20 ? 0 : r < 40 ? 1 : r < 60 ? 2 : r < 80 ? 3 : 4);
}

}  // namespace board_test
