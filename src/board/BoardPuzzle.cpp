#include "board/BoardPuzzle.h"

#include "board/MatchGrid.h"
#include "platform/core/Log.h"

namespace PuzzleGamePlay {

namespace {

Point cellOfArrayIndex(int i) {
    return Point(6 - i / 6, i % 6);
}

}  // namespace

BoardPuzzle::BoardPuzzle(std::uint64_t seed, BoardSettings settings)
    : settings_(settings), random_(seed) {}

// ----- board array ---------------------------------------------------------------------

bool BoardPuzzle::isBoardArray(std::span<const std::int32_t> array) {
    DATA_FAIL_IF(array.size() != BoardCells, false, "board array has ", array.size(),
                 " entries, expected ", BoardCells);
    for (std::size_t i = 0; i < array.size(); ++i) {
        DATA_FAIL_IF(!isKnownPuzzleType(array[i]), false, "board array entry ", i,
                     " is not a gem kind: ", array[i]);
    }
    return true;
}

bool BoardPuzzle::loadBoardArray(std::span<const std::int32_t> array) {
    if (!isBoardArray(array)) return false;
    dicBoard_.clear();
    for (int i = 0; i < BoardCells; ++i) {
        const Point cell = cellOfArrayIndex(i);
        dicBoard_.set(cell, Puzzle(cell, static_cast<PuzzleType>(array[i])));
    }
    return true;
}

std::optional<BoardPuzzle::BoardArray> BoardPuzzle::boardArrayOf(const BoardMap& map) {
    BoardArray out{};
    for (int i = 0; i < BoardCells; ++i) {
        const Point cell = cellOfArrayIndex(i);
        const Puzzle* gem = map.cellAt(cell.x, cell.y);
        if (gem == nullptr) {
            engine::log::error("board array: cell ", cell.ToString(), " is missing");
            return std::nullopt;
        }
        out[i] = static_cast<std::int32_t>(gem->type);
    }
    return out;
}

std::string BoardPuzzle::PrintBoard(std::string_view description) const {
    std::string text = "--------------Board State--------------\n";
    text += description;
    for (int x = 6; x >= 0; --x) {
        text += '\n';
        for (int y = 0; y < 6; ++y) {
            const Puzzle* gem = dicBoard_.cellAt(x, y);
            if (gem == nullptr) {
                text += "-1";
            } else {
                text += puzzleTypeName(gem->type);
                if (checkSpeicalPuzzle(gem->type)) {
                    text += '_';
                    text += puzzleTypeName(gem->TargetTypePuzzle);
                }
            }
            text += ",\t";
        }
    }
    ENGINE_LOG_DEV(text);
    return text;
}

// ----- kind and line tests -------------------------------------------------------------

bool BoardPuzzle::checkCanEat(Point cell, const BoardMap& map, CheckDirection direction) {
    const Puzzle* centre = map.find(cell);
    if (centre == nullptr) return false;
    const int x = cell.x;
    const int y = cell.y;
    auto same = [&](int ax, int ay, int bx, int by) {
        const Puzzle* a = map.cellAt(ax, ay);
        const Puzzle* b = map.cellAt(bx, by);
        return a != nullptr && b != nullptr && checkSameTypePuzzleNormal(*centre, *a) &&
               checkSameTypePuzzleNormal(*centre, *b);
    };
    if (direction != CheckDirection::Vertical) {
        if (same(x, y - 1, x, y + 1) || same(x, y - 1, x, y - 2) || same(x, y + 1, x, y + 2))
            return true;
    }
    if (direction != CheckDirection::Horizontal) {
        if (same(x + 1, y, x - 1, y) || same(x + 1, y, x + 2, y) || same(x - 1, y, x - 2, y))
            return true;
    }
    return false;
}

bool BoardPuzzle::checkCanEatInDic(const BoardMap& map) {
    const MatchGrid grid(map);
    for (int s = 0; s < map.slotEnd(); ++s) {
        // A parked gem has no neighbours, so only board cells can stand in a line.
        if (map.used(s) && map.keyAt(s).onBoard() && grid.canEatAll(map.keyAt(s))) return true;
    }
    return false;
}

bool BoardPuzzle::checkSpecialItemExistInDic(const BoardMap& map) {
    bool found = false;
    map.forEach([&](Point, const Puzzle& gem) { found = found || checkSpeicalPuzzle(gem.type); });
    return found;
}

bool BoardPuzzle::checkCanMove(BoardMap& map) {
    static constexpr int kSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // right left up down
    for (int s = 0; s < map.slotEnd(); ++s) {
        if (!map.used(s)) continue;
        Puzzle& gem = map.valueAt(s);
        if (checkPuzzleLock(gem.type)) continue;
        const Point cell = map.keyAt(s);
        for (const auto& step : kSteps) {
            const Point next(cell.x + step[0], cell.y + step[1]);
            Puzzle* other = next.onBoard() ? map.find(next) : nullptr;
            if (other == nullptr || checkPuzzleLock(other->type)) continue;
            SwapType(gem, *other);
            const bool line = checkCanEat(next, map, CheckDirection::ALL);
            SwapType(gem, *other);
            if (line) return true;
        }
        if (checkCanEat(cell, map, CheckDirection::ALL)) return true;
    }
    return false;
}

bool BoardPuzzle::checkCanPlayPuzzle(BoardMap& map) {
    return (!map.empty() && checkCanMove(map)) || checkSpecialItemExistInDic(map);
}

// ----- resolution ----------------------------------------------------------------------

void BoardPuzzle::EatPuzzle(bool isSpecial) {
    ReplayPuzzle_State& record = QueueReplay.emplaceRecycled();
    record.movePoint.assign(listMovePoint.begin(), listMovePoint.end());
    if (isSpecial) {
        // Cells eaten outside a pass (a board skill) are booked as a step of their own, so the
        // record keeps one eat entry per refill and replays to the same board.
        CellMapPair eaten;
        dicBoard_.forEach([&](Point key, const Puzzle& gem) {
            if (gem.type == PuzzleType::NONE && gem.location == Point(key.x + 10, key.y))
                eaten.Item2.set(key, gem);
        });
        if (!eaten.Item2.empty()) record.EatAll.push_back(eaten);
    }
    bool skipPass = isSpecial;
    while (skipPass || Board_EatAll(record)) {
        Board_MoveAfterEat();
        Board_FillBoard(record);
        skipPass = false;
    }
}

}  // namespace PuzzleGamePlay
