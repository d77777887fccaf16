// The automatic move choice behind the hint and auto-play: list every special tap and every
// line-making swap with two scores, then take the best, preferring the heroes' elements.
// Trial swaps are undone at once; the board, the combo count and the records stay untouched.

#include <algorithm>

#include "board/BoardPuzzle.h"
#include "board/MatchGrid.h"
#include "platform/core/Log.h"

namespace PuzzleGamePlay {

namespace {

constexpr int kBlast[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
// The order matters: a neighbour of the gem's own type ends the loop over these steps, and the
// visited set carries over from one step to the next.
constexpr int kSwapOrder[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // right left up down

}  // namespace

// Counts what a tapped special reaches, without the special itself: for a bomb its occupied
// neighbours, 3 in the corner of a full board; for a Set the gems of its target element. Anything
// else scores 0.
int BoardPuzzle::blastReach(Point cell) const {
    const Puzzle* gem = dicBoard_.find(cell);
    if (gem == nullptr) return 0;
    if (gem->type == PuzzleType::Bomb) {
        int reach = 0;
        for (const auto& step : kBlast)
            reach += dicBoard_.cellAt(cell.x + step[0], cell.y + step[1]) != nullptr;
        return reach;
    }
    if (gem->type == PuzzleType::Set && checkNormalPuzzle(gem->TargetTypePuzzle)) {
        int reach = 0;
        dicBoard_.forEach(
            [&](Point, const Puzzle& other) { reach += other.type == gem->TargetTypePuzzle; });
        return reach;
    }
    return 0;
}

// Scores the group around cell on the trial board. visited is shared between both ends of a swap,
// so a group already counted from one end gives 0 from the other.
int BoardPuzzle::scoreGem(const MatchGrid& grid, Point cell, CellSet& visited,
                          PointList& group) const {
    const Puzzle* gem = dicBoard_.find(cell);
    if (gem == nullptr || visited.contains(cell) || checkPuzzleLock(gem->type)) return 0;
    group.clear();
    group.push_back(cell);
    FindNeighbourPuzzle(grid, cell, visited, group);
    CellSet counted;
    int lineCells = 0;
    for (const Point member : group) {
        if (!grid.canEatAll(member)) continue;
        ++lineCells;
        // A set, so a cell that lies both in the line and in a blast counts once. A special caught
        // in a blast adds its own cell and doesn't go off in turn.
        counted.insert(member);
        const Puzzle& special = *dicBoard_.find(member);
        if (special.type == PuzzleType::Bomb) {
            for (const auto& step : kBlast) {
                const Point hit(member.x + step[0], member.y + step[1]);
                if (dicBoard_.cellAt(hit.x, hit.y) != nullptr) counted.insert(hit);
            }
        } else if (special.type == PuzzleType::Set && checkNormalPuzzle(special.TargetTypePuzzle)) {
            dicBoard_.forEach([&](Point key, const Puzzle& other) {
                if (other.type == special.TargetTypePuzzle) counted.insert(key);
            });
        }
    }
    if (lineCells <= 2) return 0;
    // A line of three is worth 3 whatever specials it holds. With four line cells, one of them a
    // bomb with five more gems around it, the score is 4 + 5 = 9.
    if (lineCells == 3) return 3;
    return counted.size();
}

// The span points into candidates_, so it holds only until the next call refills that list.
std::span<const BoardPuzzle::Candidate> BoardPuzzle::getListSmartAutoPuzzle() {
    candidates_.clear();
    MatchGrid grid(dicBoard_);
    auto inMoveList = [&](Point cell) {
        return std::any_of(listMovePoint.begin(), listMovePoint.end(),
                           [&](const MovePair& m) { return m.Item1 == cell || m.Item2 == cell; });
    };
    for (int s = 0; s < dicBoard_.slotEnd(); ++s) {
        if (!dicBoard_.used(s)) continue;
        const Point cell = dicBoard_.keyAt(s);
        Puzzle& gem = dicBoard_.valueAt(s);
        if (checkSpeicalPuzzle(gem.type)) {
            candidates_.push_back({{cell, NoCell}, blastReach(cell), 0});
            continue;
        }
        if (gem.type == PuzzleType::LOCK_100 || inMoveList(cell)) continue;
        // One visited set per examined cell, shared by all its scorings: a later swap of the
        // same cell scores 0 for gems an earlier one already counted.
        CellSet visited;
        PointList group;
        for (const auto& step : kSwapOrder) {
            const Point next(cell.x + step[0], cell.y + step[1]);
            Puzzle* other = next.onBoard() ? dicBoard_.find(next) : nullptr;
            if (other == nullptr || !checkNormalPuzzle(other->type)) continue;
            if (other->type == gem.type) break;
            // The board's types and the grid must describe the same position, so both are swapped
            // here and both put back below, line or no line; a leftover would skew the later
            // trials.
            SwapType(gem, *other);
            grid.swap(cell, next);
            // The gem landing on next decides whether the swap is listed; the score at cell, for
            // the gem going the other way, may be 0.
            if (grid.canEatAll(next)) {
                const int a = scoreGem(grid, cell, visited, group);
                const int b = scoreGem(grid, next, visited, group);
                candidates_.push_back({{cell, next}, a, b});
            }
            SwapType(gem, *other);
            grid.swap(cell, next);
        }
    }
    if (engine::log::enabled(engine::LogChannel::Developer)) {
        ENGINE_LOG_DEV("List Smart Auto Puzzle!");
        for (const Candidate& c : candidates_) {
            ENGINE_LOG_DEV(c.move.Item1.ToString(), " - ", c.move.Item2.ToString(), " - ", c.a,
                           " - ", c.b);
        }
    }
    return candidates_;
}

std::optional<BoardPuzzle::Candidate> BoardPuzzle::getSmartTargetPuzzle(
    std::span<const PuzzleType> heroElements) {
    const std::span<const Candidate> candidates = getListSmartAutoPuzzle();
    auto wanted = [&](PuzzleType element) {
        return std::find(heroElements.begin(), heroElements.end(), element) != heroElements.end();
    };
    auto feedsHero = [&](const Candidate& c) {
        const Puzzle* from = dicBoard_.find(c.move.Item1);
        if (c.move.Item2 == NoCell) return wanted(from->TargetTypePuzzle);
        const Puzzle* to = dicBoard_.find(c.move.Item2);
        // The scores cross over: the gem from Item1 lands on Item2, where b was measured. A fire
        // gem moved with a = 0, b = 3 feeds a fire hero, and the other gem's element gets nothing.
        return (wanted(from->element()) && c.b > 0) || (wanted(to->element()) && c.a > 0);
    };
    auto best = [&](bool onlyFeeding) -> const Candidate* {
        const Candidate* chosen = nullptr;
        for (const Candidate& c : candidates) {
            if (onlyFeeding && !feedsHero(c)) continue;
            // Strictly greater, so the earlier candidate wins a tie.
            if (chosen == nullptr || c.a + c.b > chosen->a + chosen->b) chosen = &c;
        }
        return chosen;
    };
    const Candidate* chosen = heroElements.empty() ? best(false) : best(true);
    // When no move feeds a hero, the best move overall is taken; nullopt is left for an empty
    // list.
    if (chosen == nullptr && !heroElements.empty() && !candidates.empty()) {
        ENGINE_LOG_DEV("Smart Auto Puzzle Error!");
        chosen = best(false);
    }
    if (chosen == nullptr) return std::nullopt;
    return *chosen;
}

}  // namespace PuzzleGamePlay
