// Rebuilding a recorded move instead of resolving it. Records come from replay files and
// downloads, so everything in them is checked, and the move is rebuilt on a copy of the board
// that replaces the board only when the whole record fitted.

#include "board/BoardPuzzle.h"
#include "platform/core/Log.h"

namespace PuzzleGamePlay {

namespace {

bool isParkingKey(Point p) {
    return p.x >= 10 && p.x < 17 && p.y >= 0 && p.y < 6;
}

}  // namespace

bool BoardPuzzle::replayFitsFormat(const ReplayPuzzle_State& record) {
    for (const MovePair& move : record.movePoint) {
        DATA_FAIL_IF(!move.Item1.onBoard() || !(move.Item2.onBoard() || move.Item2 == NoCell),
                     false, "replay move ", move.Item1.ToString(), " -> ", move.Item2.ToString(),
                     " is off the board");
    }
    DATA_FAIL_IF(record.EatAll.size() != record.FillBoard.size(), false, "replay has ",
                 record.EatAll.size(), " eat steps but ", record.FillBoard.size(), " refills");
    for (const CellMapPair& step : record.EatAll) {
        for (const CellMap::Entry& entry : step.Item2) {
            DATA_FAIL_IF(!entry.key.onBoard(), false, "replay eat step key ", entry.key.ToString());
            const bool eaten = entry.value.type == PuzzleType::NONE;
            const Point expected = eaten ? Point(entry.key.x + 10, entry.key.y) : entry.key;
            DATA_FAIL_IF(!(entry.value.location == expected), false, "replay eat step cell ",
                         entry.key.ToString(), " has location ", entry.value.location.ToString());
        }
    }
    for (const CellMapPair& step : record.FillBoard) {
        for (const CellMap::Entry& entry : step.Item2) {
            DATA_FAIL_IF(!isParkingKey(entry.key), false, "replay refill key ",
                         entry.key.ToString());
            DATA_FAIL_IF(!entry.value.location.onBoard() || entry.value.location.y != entry.key.y,
                         false, "replay refill of ", entry.key.ToString(), " lands on ",
                         entry.value.location.ToString());
            DATA_FAIL_IF(!checkNormalPuzzle(entry.value.type), false, "replay refill of ",
                         entry.key.ToString(), " is not a normal gem");
        }
    }
    return true;
}

bool BoardPuzzle::rebuildFromRecord(const ReplayPuzzle_State& record, BoardMap& board,
                                    std::vector<FollowStep>& steps) {
    // Every pair but the last is a try that was swapped back: only the last swap stands.
    if (!record.movePoint.empty() && record.movePoint.back().Item2 != NoCell) {
        Puzzle* a = board.find(record.movePoint.back().Item1);
        Puzzle* b = board.find(record.movePoint.back().Item2);
        DATA_FAIL_IF(a == nullptr || b == nullptr, false, "replay swap of a missing cell");
        SwapType(*a, *b);
    }
    for (std::size_t i = 0; i < record.EatAll.size(); ++i) {
        const CellMapPair& eat = record.EatAll[i];
        for (const CellMap::Entry& entry : eat.Item2) {
            DATA_FAIL_IF(!board.contains(entry.key), false, "replay eats missing cell ",
                         entry.key.ToString());
            board.set(entry.key, entry.value);
        }
        steps.push_back({TypeFollow::EatNormal, eat.Item1, eat.Item2});

        // The record keeps the refill of cells a chain of blasts consumed but not the chain:
        // every refilled parking key whose cell the pass left standing was eaten by it.
        const CellMap& refill = record.FillBoard[i].Item2;
        CellMap chainBefore;
        CellMap chainAfter;
        for (const CellMap::Entry& entry : refill) {
            const Point cell(entry.key.x - 10, entry.key.y);
            Puzzle* gem = board.find(cell);
            DATA_FAIL_IF(gem == nullptr, false, "replay refills missing cell ", cell.ToString());
            if (gem->type == PuzzleType::NONE && gem->location == entry.key) continue;
            chainBefore.set(cell, *gem);
            gem->markEaten();
            chainAfter.set(cell, *gem);
        }
        if (!chainAfter.empty()) steps.push_back({TypeFollow::EatSpecial, chainBefore, chainAfter});

        applyGravity(board, steps);
        for (const CellMap::Entry& entry : refill) {
            const int slot = board.slotOf(entry.key);
            DATA_FAIL_IF(slot < 0, false, "replay refill key ", entry.key.ToString(),
                         " is not parked");
            DATA_FAIL_IF(board.contains(entry.value.location), false,
                         "replay refill lands on taken cell ", entry.value.location.ToString());
            board.valueAt(slot) = entry.value;
            board.rekey(slot, entry.value.location);
        }
        steps.push_back({TypeFollow::FillBoard, {}, refill});
    }
    bool settled = true;
    board.forEach([&](Point key, const Puzzle& gem) {
        settled = settled && key.onBoard() && gem.location == key;
    });
    DATA_FAIL_IF(!settled, false, "replay leaves gems off the board");
    return true;
}

bool BoardPuzzle::applyReplayMove(const ReplayPuzzle_State& record) {
    if (!replayFitsFormat(record)) return false;
    BoardMap board = dicBoard_;
    std::vector<FollowStep> steps;
    if (!rebuildFromRecord(record, board, steps)) return false;
    DATA_FAIL_IF(board.size() != dicBoard_.size(), false, "replay changes the number of cells");
    dicBoard_ = board;
    queueFollow.insert(queueFollow.end(), steps.begin(), steps.end());
    SelectPoint = NoCell;
    TargetPoint = NoCell;
    return true;
}

}  // namespace PuzzleGamePlay
