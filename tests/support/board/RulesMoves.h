#pragma once
// Moves played on the board's rules alone, without views: the data half of a swipe, a tapped
// special, the per-move reset between such moves, and the reshuffle of a stuck board. The
// client moves through its gem views; the rule tests and the move benchmark drive the rules
// this way. Header only, so that both link nothing more.

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "board/BoardPuzzle.h"
#include "platform/core/Log.h"

namespace rules_moves {

using PuzzleGamePlay::BoardMap;
using PuzzleGamePlay::BoardPuzzle;
using PuzzleGamePlay::MovePair;
using PuzzleGamePlay::Point;
using PuzzleGamePlay::Puzzle;

enum class SwipeResult {
    Refused,      // off the board, a locked cell, no gem selected, not neighbours: nothing changed
    SwappedBack,  // no line formed: the swap was undone; its pair stays in listMovePoint
    Resolved,     // resolved to a settled board, one record appended to QueueReplay
};

struct ReshuffleResult {
    std::vector<MovePair> exchanges;  // cell pairs whose gems swapped places
    bool regenerated = false;         // the bound was reached: a fresh board was laid out
};

/// Swaps two neighbours, swaps back when no line forms (with isCheckMove), otherwise resolves
/// the whole move.
inline SwipeResult swipe(BoardPuzzle& board, Point from, Point to) {
    board.comboBonus = 0;
    board.queueComboBonus.clear();
    BoardMap& map = board.getDicBoard();
    if (!to.onBoard() || !map.contains(to)) return SwipeResult::Refused;
    if (std::abs(from.x - to.x) + std::abs(from.y - to.y) != 1) return SwipeResult::Refused;
    board.TargetPoint = to;
    board.SelectPoint = from;
    Puzzle* selected = map.find(from);
    Puzzle* target = map.find(to);
    if (selected == nullptr || PuzzleGamePlay::checkPuzzleLock(selected->type) ||
        PuzzleGamePlay::checkPuzzleLock(target->type))
        return SwipeResult::Refused;

    ++board.numberMove;
    board.listMovePoint.push_back({from, to});
    PuzzleGamePlay::SwapType(*selected, *target);
    if (board.isCheckMove && !BoardPuzzle::checkCanEatInDic(map)) {
        PuzzleGamePlay::SwapType(*selected, *target);
        return SwipeResult::SwappedBack;
    }
    board.EatPuzzle(false);
    return SwipeResult::Resolved;
}

/// Resolves a tapped Bomb or Set; false (nothing changed) on any other cell.
inline bool tap(BoardPuzzle& board, Point cell) {
    const Puzzle* gem = board.getDicBoard().find(cell);
    if (gem == nullptr || !PuzzleGamePlay::checkSpeicalPuzzle(gem->type)) return false;
    board.SelectPoint = cell;
    board.TargetPoint = PuzzleGamePlay::NoCell;
    board.listMovePoint.clear();
    board.listMovePoint.push_back({cell, PuzzleGamePlay::NoCell});
    board.EatPuzzle(false);
    return true;
}

/// Empties the per-move results, as the client's turn reset does.
inline void clearMoveState(BoardPuzzle& board) {
    board.SelectPoint = PuzzleGamePlay::NoCell;
    board.TargetPoint = PuzzleGamePlay::NoCell;
    board.listMovePoint.clear();
    board.listEatPuzzle.clear();
    board.queueFollow.clear();
    board.queueComboBonus.clear();
    board.comboBonus = 0;
    board.numberMove = 0;
}

/// Rearranges an unplayable board with the rules' own plan (gems in board order stand in for
/// the views), or lays out a freshly generated playable board when no plan is found.
inline ReshuffleResult reshuffle(BoardPuzzle& board) {
    BoardMap& map = board.getDicBoard();
    std::vector<Puzzle> gems;
    map.forEach([&](Point, const Puzzle& gem) { gems.push_back(gem); });
    ReshuffleResult result;
    std::optional<std::vector<MovePair>> plan = board.SwapTypeBoard(gems);
    if (!plan) {
        engine::log::warn("reshuffle found no playable arrangement in ",
                          board.settings().maxReshuffleAttempts,
                          " attempts; laying out a new board");
        map = board.Generate_SemiRandomGem();
        result.regenerated = true;
        return result;
    }
    // The gems travel with their views: each takes the other cell, and the board is rebuilt in
    // the views' order.
    for (const MovePair& exchange : *plan) {
        Puzzle* a = map.find(exchange.Item1);
        Puzzle* b = map.find(exchange.Item2);
        std::swap(a->location, b->location);
    }
    BoardMap rebuilt;
    map.forEach([&](Point, const Puzzle& gem) { rebuilt.set(gem.location, gem); });
    map = rebuilt;
    result.exchanges = std::move(*plan);
    return result;
}

}  // namespace rules_moves
