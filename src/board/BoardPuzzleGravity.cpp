// Between passes: gravity and refill. Between moves: the reshuffle of a board without moves.
// And the random board generator, all drawing from the board's one generator.

#include <algorithm>

#include "board/BoardPuzzle.h"
#include "board/StableSort.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace PuzzleGamePlay {

// ----- gravity --------------------------------------------------------------------------

void BoardPuzzle::Board_MoveAfterEat() {
    applyGravity(dicBoard_, queueFollow);
}

void BoardPuzzle::applyGravity(BoardMap& board, std::vector<FollowStep>& steps) {
    // Re-file every record under its location, in board order; eaten records go to their
    // parking keys. A clash cannot happen on a consistent board but loses nothing if it does.
    BoardMap refiled;
    board.forEach([&](Point, const Puzzle& gem) {
        Puzzle moved = gem;
        while (refiled.contains(moved.location)) {
            ENGINE_LOG_DEV("Same Key Dictionary!");
            moved.location = Point(moved.location.x + 10, moved.location.y);
        }
        const bool filed = refiled.set(moved.location, moved);
        ENGINE_ASSERT(filed, "gravity could not re-file a gem");
    });
    board = refiled;

    CellMap fallen;
    for (int y = 0; y < MaxColumn; ++y) {
        for (int x = 0; x < MaxRow; ++x) {
            const int slot = board.slotOf(Point(x, y));
            if (slot < 0) continue;
            const int drop = getDownPuzzle(board, Point(x, y));
            if (drop <= 0) continue;
            Puzzle& gem = board.valueAt(slot);
            gem.location = Point(x - drop, y);
            fallen.set(Point(x, y), gem);
            const bool moved = board.rekey(slot, gem.location);
            ENGINE_ASSERT(moved, "a gem fell onto an occupied cell");
        }
    }
    if (!fallen.empty()) steps.push_back({TypeFollow::MoveAfterEat, {}, fallen});
}

int BoardPuzzle::getDownPuzzle(const BoardMap& map, Point cell) {
    const Puzzle* gem = map.cellAt(cell.x, cell.y);
    if (cell.x == 0 || gem == nullptr || checkPuzzleLock(gem->type)) return 0;
    int count = 0;
    for (int row = cell.x - 1; row >= 0; --row) {
        const Puzzle* below = map.cellAt(row, cell.y);
        if (below == nullptr) {
            ++count;
        } else if (checkPuzzleLock(below->type) && row > 0) {
            // A gem falls past an obstacle that hangs over a hole, and rests on one that
            // stands on something.
            if (map.cellAt(row - 1, cell.y) != nullptr) break;
            ++count;
        }
    }
    return count;
}

// ----- refill ---------------------------------------------------------------------------

PuzzleType BoardPuzzle::RandomTypeGem() {
    const int r = random_.range(0, 100);
    if (r < RATE_FIRE) return PuzzleType::FIRE;
    if (r < RATE_FIRE + RATE_FOREST) return PuzzleType::FOREST;
    if (r < RATE_FIRE + RATE_FOREST + RATE_ICE) return PuzzleType::ICE;
    if (r < RATE_FIRE + RATE_FOREST + RATE_ICE + RATE_LIGHTING) return PuzzleType::LIGHTING;
    return PuzzleType::GROUND;
}

void BoardPuzzle::Board_FillBoard(ReplayPuzzle_State& record) {
    int parked[BoardCells];
    int parkedCount = 0;
    for (int s = 0; s < dicBoard_.slotEnd(); ++s) {
        if (dicBoard_.used(s) && dicBoard_.keyAt(s).x > 9) parked[parkedCount++] = s;
    }
    if (parkedCount == 0) return;

    // Highest parking row first (board order among equals), then column by column in order
    // of first appearance: the highest eaten gem lands in the topmost free cell.
    int placing[BoardCells];
    std::copy(parked, parked + parkedCount, placing);
    stableInsertionSort(placing, placing + parkedCount,
                        [&](int a, int b) { return dicBoard_.keyAt(a).x > dicBoard_.keyAt(b).x; });
    struct Placed {
        Point parkingKey;
        int slot;
    };
    Placed placed[BoardCells];
    int placedCount = 0;
    bool columnDone[MaxColumn] = {};
    for (int i = 0; i < parkedCount; ++i) {
        const int column = dicBoard_.keyAt(placing[i]).y;
        if (columnDone[column]) continue;
        columnDone[column] = true;
        int scan = MaxRow - 1;
        for (int j = i; j < parkedCount; ++j) {
            const int slot = placing[j];
            const Point parkingKey = dicBoard_.keyAt(slot);
            if (parkingKey.y != column) continue;
            while (scan >= 0 && dicBoard_.cellAt(scan, column) != nullptr) --scan;
            ENGINE_ASSERT(scan >= 0, "refill found no free cell in a column");
            if (scan < 0) break;
            dicBoard_.valueAt(slot).location = Point(scan, column);
            dicBoard_.rekey(slot, Point(scan, column));
            placed[placedCount++] = {parkingKey, slot};
        }
    }
    // The draws go to the refilled gems in board order, whatever cells they landed in.
    for (int i = 0; i < parkedCount; ++i) {
        if (dicBoard_.keyAt(parked[i]).x <= 9) dicBoard_.valueAt(parked[i]).type = RandomTypeGem();
    }
    CellMap refill;
    for (int i = 0; i < placedCount; ++i)
        refill.set(placed[i].parkingKey, dicBoard_.valueAt(placed[i].slot));
    queueFollow.push_back({TypeFollow::FillBoard, {}, refill});
    record.FillBoard.push_back({{}, refill});
}

// ----- reshuffle ------------------------------------------------------------------------

std::optional<std::vector<MovePair>> BoardPuzzle::SwapTypeBoard(std::span<const Puzzle> gems) {
    const int count = static_cast<int>(std::min<std::size_t>(gems.size(), BoardCells));
    std::vector<MovePair> exchanges;
    exchanges.reserve(BoardCells / 2 + 1);
    for (int attempt = 0; attempt < settings_.maxReshuffleAttempts; ++attempt) {
        Puzzle work[BoardCells];
        std::copy(gems.begin(), gems.begin() + count, work);
        exchanges.clear();
        CellSet used;
        for (int i = 0; i < count - 1; ++i) {
            const int r = random_.range(i, count);
            if (checkPuzzleLock(work[i].type) || checkPuzzleLock(work[r].type) ||
                used.contains(work[i].location) || used.contains(work[r].location))
                continue;
            SwapType(work[i], work[r]);
            exchanges.push_back({work[i].location, work[r].location});
            used.insert(work[i].location);
            used.insert(work[r].location);
        }
        BoardMap trial;
        for (int i = 0; i < count; ++i) trial.set(work[i].location, work[i]);
        if (checkCanPlayPuzzle(trial)) return exchanges;
    }
    return std::nullopt;
}

// ----- generation -----------------------------------------------------------------------

void BoardPuzzle::fillRandomBoard(BoardMap& map) {
    map.clear();
    for (int x = 0; x < MaxRow; ++x) {
        for (int y = 0; y < MaxColumn; ++y) {
            const Point cell(x, y);
            map.set(cell, Puzzle(cell, RandomTypeGem()));
            Puzzle& gem = *map.find(cell);
            for (int draws = 1; checkCanEat(cell, map, CheckDirection::ALL); ++draws) {
                if (draws < settings_.maxCellDraws) {
                    gem.type = RandomTypeGem();
                    continue;
                }
                // At most two elements are ruled out here (the pair to the left, the pair
                // below), so one of the five always fits.
                for (int e = 0; e <= static_cast<int>(PuzzleType::GROUND); ++e) {
                    gem.type = static_cast<PuzzleType>(e);
                    if (!checkCanEat(cell, map, CheckDirection::ALL)) break;
                }
                break;
            }
        }
    }
}

BoardMap BoardPuzzle::Generate_SemiRandomGem() {
    BoardMap map;
    for (int attempt = 0; attempt < settings_.maxGenerateAttempts; ++attempt) {
        fillRandomBoard(map);
        if (checkCanMove(map)) return map;
    }
    engine::log::warn("no playable board in ", settings_.maxGenerateAttempts,
                      " attempts; using the built-in board");
    return fallbackPlayableBoard();
}

BoardMap BoardPuzzle::fallbackPlayableBoard() {
    // Diagonal bands of pairs: no line of three anywhere, and many swaps that make one.
    BoardMap map;
    for (int x = 0; x < MaxRow; ++x) {
        for (int y = 0; y < MaxColumn; ++y) {
            map.set(Point(x, y), Puzzle(Point(x, y), static_cast<PuzzleType>((x + y / 2) % 5)));
        }
    }
    return map;
}

}  // namespace PuzzleGamePlay
