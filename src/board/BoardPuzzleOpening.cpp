// The opening-match generator: random boards without lines, kept only when trial swaps offer
// the requested shapes. Counting runs the pass's own group and line rules without eating.

#include <algorithm>

#include "board/BoardPuzzle.h"
#include "board/MatchGrid.h"
#include "platform/core/Log.h"

namespace PuzzleGamePlay {

namespace {

constexpr int kSwapOrder[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // right left up down

struct QuotaTable {
    struct Row {
        PuzzleType element;
        int size;
        int remaining;
    };
    std::vector<Row> rows;

    explicit QuotaTable(std::span<const BoardPuzzle::EatQuota> quotas) {
        for (const auto& q : quotas) {
            auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
                return r.element == q.element && r.size == q.size;
            });
            if (it != rows.end()) {
                it->remaining = q.count;  // the later quota for the same shape holds
            } else {
                rows.push_back({q.element, q.size, q.count});
            }
        }
        std::erase_if(rows, [](const Row& r) { return r.remaining <= 0; });
    }
    void count(PuzzleType element, int size) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
            return r.element == element && r.size == size;
        });
        if (it != rows.end() && --it->remaining == 0) rows.erase(it);
    }
};

}  // namespace

bool BoardPuzzle::CheckEatType_Init(BoardMap& map, std::span<const EatQuota> quotas) {
    const bool impossible = std::any_of(quotas.begin(), quotas.end(),
                                        [](const EatQuota& q) { return q.count > BoardCells; });
    if (impossible) {
        engine::log::warn("Can't not Create Eat Type Init");
        return true;
    }
    QuotaTable table(quotas);
    CellSet used;
    for (int s = 0; s < map.slotEnd() && !table.rows.empty(); ++s) {
        if (!map.used(s) || used.contains(map.keyAt(s))) continue;
        const Point cell = map.keyAt(s);
        Point start = NoCell;
        for (const auto& step : kSwapOrder) {
            const Point next(cell.x + step[0], cell.y + step[1]);
            if (next.onBoard() && map.contains(next)) {
                start = next;
                break;
            }
        }
        if (start == NoCell) continue;
        Puzzle& gem = map.valueAt(s);
        Puzzle& other = *map.find(start);
        SwapType(gem, other);

        const MatchGrid grid(map);
        if (!checkPuzzleLock(other.type)) {
            CellSet visited;
            PointList group;
            group.push_back(start);
            FindNeighbourPuzzle(grid, start, visited, group);
            const std::uint64_t lines = grid.rowLineCells() | grid.columnLineCells();
            PointList matched;
            for (const Point c : group) {
                if ((lines >> c.cellIndex()) & 1u) matched.push_back(c);
            }
            const bool touchesUsed =
                std::any_of(group.begin(), group.end(), [&](Point c) { return used.contains(c); });
            bool counted = false;
            if (!touchesUsed && matched.size() == 3) {
                table.count(other.type, 3);
                counted = true;
            } else if (!touchesUsed && matched.size() > 3) {
                const LineShapes shapes(matched, grid.rowLineCells(), grid.columnLineCells());
                for (int i = 0; i < shapes.size(); ++i) {
                    const int size = shapes[i].cells.size();
                    if (size < 4) continue;
                    table.count(other.type, size == 4 ? 4 : 5);
                    counted = true;
                }
            }
            if (counted) {
                for (const Point c : matched) {
                    if (c != start) used.insert(c);
                }
                used.insert(cell);
            }
        }
        SwapType(gem, other);
    }
    return table.rows.empty();
}

BoardMap BoardPuzzle::GenerateBoard_EatInit(std::span<const EatQuota> quotas) {
    BoardMap map;
    for (int attempt = 0; attempt < settings_.maxGenerateAttempts; ++attempt) {
        fillRandomBoard(map);
        if (CheckEatType_Init(map, quotas)) return map;
    }
    engine::log::warn("no board offers the opening matches in ", settings_.maxGenerateAttempts,
                      " attempts; generating a plain one");
    return Generate_SemiRandomGem();
}

}  // namespace PuzzleGamePlay
