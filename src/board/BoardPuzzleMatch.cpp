// One match pass and the specials it sets off: group search, line cells, Bombs from lines of
// four, Sets from lines of five or more and from crossings, the booking of eaten cells, and
// the chain of blasts that follows a pass.

#include <algorithm>
#include <array>

#include "board/BoardPuzzle.h"
#include "board/LineShapes.h"
#include "board/MatchGrid.h"
#include "board/OrderedCellSet.h"
#include "board/StableSort.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace PuzzleGamePlay {

namespace {

// Bomb blast order: right, left, up, down, up-right, up-left, down-right, down-left.
constexpr int kBlast[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
// Group search order: left, up, right, down.
constexpr int kFlood[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

/// Normal gems to remove, each cell once, in the order they were hit.
class TargetSet {
public:
    // The first hit decides the element kept for a cell, and later hits on it are ignored.
    // Refusing repeats also bounds count_: with one entry per board cell, the two parallel arrays
    // cannot run over.
    void add(Point cell, PuzzleType element) {
        if (cells_.contains(cell)) return;
        cells_.insert(cell);
        order_[count_] = cell;
        elements_[count_] = element;
        ++count_;
    }
    int size() const { return count_; }
    Point cell(int i) const { return order_[i]; }
    PuzzleType element(int i) const { return elements_[i]; }
    /// The distinct elements in order of first appearance.
    int distinctElements(PuzzleType (&out)[BoardPuzzle::BoardCells]) const {
        // The filled part of out doubles as the lookup for repeats. Elements FIRE, ICE, FIRE give
        // out = FIRE, ICE and a result of 2; entries past that result are left unset.
        int n = 0;
        for (int i = 0; i < count_; ++i) {
            if (std::find(out, out + n, elements_[i]) == out + n) out[n++] = elements_[i];
        }
        return n;
    }
    void clear() {
        cells_.clear();
        // Old entries stay in the arrays; resetting the count is enough because readers stop at
        // size().
        count_ = 0;
    }

private:
    CellSet cells_;
    Point order_[BoardPuzzle::BoardCells];
    PuzzleType elements_[BoardPuzzle::BoardCells];
    int count_ = 0;
};

/// A list of special cells; the pass's list keeps repeats (a special hit twice is listed
/// twice, and one occurrence is taken back when its own group fires it).
template <int N>
class SpecialList {
public:
    void push(Point cell) {
        ENGINE_ASSERT(count_ < N, "special list overflow");
        if (count_ < N) cells_[count_++] = cell;
    }
    void pushUnique(Point cell) {
        if (!contains(cell)) push(cell);
    }
    // Later entries shift down one place, so the firing order survives. Removing A from A, B, A
    // leaves B, A; a cell that is not listed changes nothing.
    void removeFirst(Point cell) {
        const auto it = std::find(cells_, cells_ + count_, cell);
        if (it == cells_ + count_) return;
        std::copy(it + 1, cells_ + count_, it);
        --count_;
    }
    bool contains(Point cell) const {
        return std::find(cells_, cells_ + count_, cell) != cells_ + count_;
    }
    bool empty() const { return count_ == 0; }
    const Point* begin() const { return cells_; }
    const Point* end() const { return cells_ + count_; }
    void clear() { count_ = 0; }

private:
    Point cells_[N];
    int count_ = 0;
};

// Cells of a vertical line share one column, so the sort leaves them in the order they arrived.
// For such a line, the cell picked by index afterwards depends on that incoming order, not on
// height.
void sortByColumn(PointList& cells) {
    stableInsertionSort(cells.begin(), cells.end(), [](Point a, Point b) { return a.y < b.y; });
}

}  // namespace

// Working state of a single Board_EatAll call. Examining groups only collects into it; the board
// is changed afterwards by bookPass, so each group is judged against the same position.
struct BoardPuzzle::PassState {
    explicit PassState(const BoardMap& board)
        : grid(board), lineCells(grid.rowLineCells() | grid.columnLineCells()) {}

    // The cell must be on the board: its index is used as a shift count into a 64-bit mask, and a
    // shift of 64 or more is undefined.
    bool inLine(Point cell) const { return (lineCells >> cell.cellIndex()) & 1u; }

    MatchGrid grid;  // the board does not change while the pass examines it
    // Must stay declared after grid. Members are initialised in declaration order, and the
    // initialiser of this mask calls grid.
    std::uint64_t lineCells;
    // A special that a line has earned but that is not on the board yet. Creation waits for
    // bookPass, so blasts later in the pass still read the old type of the cell.
    struct SpecialDue {
        Point cell;
        PuzzleType kind;
    };

    bool isEat = false;
    SpecialDue lstSpecial[BoardCells];
    int specialCount = 0;
    CellSet specialCells;  // the cells of lstSpecial: never eaten in this pass
    OrderedCellSet hashSpecial;
    TargetSet hashTarget;
    // Each Bomb fires at most twice in a pass (tapped, then as a line cell), eight hits each.
    SpecialList<BoardCells * 8 * 2> listBombTargetSpecial;
    // Cell contents before and after the pass. Together they become the EatNormal step and the
    // replay entry.
    CellMap oldDic;
    CellMap newDic;
    CellSet visited;  // listFindNeighbour
    PointList group;  // listEatFromFindNeighbour
};

// State of the chain, reused from wave to wave. Targets, fired specials and cell maps start empty
// in each wave, while escape is filled once and holds for the whole chain.
struct BoardPuzzle::ChainWave {
    OrderedCellSet hashSpecial;
    TargetSet hashTarget;
    CellMap oldDic;
    CellMap newDic;
    SpecialList<BoardCells> listed;  // this wave's specials
    SpecialList<BoardCells> next;    // queued for the next wave
    CellSet escape;                  // cells of the specials the pass created
};

// ----- group search ---------------------------------------------------------------------

void BoardPuzzle::FindNeighbourPuzzle(const MatchGrid& grid, Point start, CellSet& visited,
                                      PointList& group) {
    // Depth-first search that adds neighbours but not start itself, so the caller has to put start
    // into group first. Marking start before the loop keeps the recursion from returning to it.
    // From (2,2) with equal gems at (2,1) and (3,2), everything reachable through (2,1) is listed
    // before (3,2) is tried, and this order carries over to the matched cells.
    visited.insert(start);
    for (const auto& step : kFlood) {
        const Point next(start.x + step[0], start.y + step[1]);
        if (!next.onBoard() || visited.contains(next) || !grid.same(start, next)) continue;
        group.push_back(next);
        FindNeighbourPuzzle(grid, next, visited, group);
    }
}

// ----- one pass -------------------------------------------------------------------------

bool BoardPuzzle::Board_EatAll(ReplayPuzzle_State& record, bool isBreak) {
    // A break leaves the selection, the move list and the board untouched, and still reports true.
    if (isBreak) return true;
    PassState pass(dicBoard_);
    // The player's cells go first, so that their groups are searched from the touched cell; the
    // visited set then keeps the slot scan below from examining them again. A selection without a
    // target is a tap.
    if (SelectPoint != NoCell) examineGroup(pass, SelectPoint, TargetPoint == NoCell);
    if (TargetPoint != NoCell) examineGroup(pass, TargetPoint, false);
    // Both points are used up here; otherwise the next pass would treat the same tap or swap as
    // new.
    SelectPoint = NoCell;
    TargetPoint = NoCell;
    for (int s = 0; s < dicBoard_.slotEnd(); ++s) {
        if (dicBoard_.used(s)) examineGroup(pass, dicBoard_.keyAt(s), false);
    }
    // Booking has to follow the full scan, since it changes the gem types that the scan reads.
    bookPass(pass);
    if (pass.isEat) {
        queueFollow.push_back({TypeFollow::EatNormal, pass.oldDic, pass.newDic});
        record.EatAll.push_back({pass.oldDic, pass.newDic});
    }
    // Runs after the EatNormal step is queued, so the steps of the chain follow it. The waves are
    // added to queueFollow, not to record.
    if (!pass.listBombTargetSpecial.empty()) runChain(pass);
    // Moves belong to the pass that follows them; a crossing formed in a later pass must not place
    // its Set by an old move.
    listMovePoint.clear();
    return pass.isEat;
}

void BoardPuzzle::examineGroup(PassState& pass, Point start, bool isTap) {
    const Puzzle* dot = dicBoard_.find(start);
    if (dot == nullptr || pass.visited.contains(start) || checkPuzzleLock(dot->type)) return;
    if (!isTap) {
        // A group without a line cell does nothing but mark itself visited; skip the search.
        if (pass.lineCells == 0) return;
        // The whole group is marked at once, so its other cells return at the visited check. An
        // empty mask proves nothing about the group and falls through to the full search.
        const std::uint64_t group = pass.grid.component(start);
        if (group != 0 && (group & pass.lineCells) == 0) {
            pass.visited.insertAll(group);
            return;
        }
    }
    pass.group.clear();
    pass.group.push_back(start);
    FindNeighbourPuzzle(pass.grid, start, pass.visited, pass.group);
    // A tap counts as eating even when no line exists. On a normal gem the call below does
    // nothing, but the pass still reports true.
    if (isTap) {
        pass.isEat = true;
        fireSpecialInPass(pass, start);
    }

    // Cells that merely touch a line drop out here: a row of three with one equal gem hanging
    // below it has a group of four but only three matched cells.
    PointList matched;
    for (const Point cell : pass.group) {
        if (pass.inLine(cell)) matched.push_back(cell);
    }
    // Shared by every piece of this group, so a group split into several lines raises the combo
    // once.
    bool isCountCombo = false;
    if (matched.size() <= 2) {
        if (isTap) countCombo(isCountCombo);
        return;
    }
    pass.isEat = true;
    const bool dotIsSpecial = checkSpeicalPuzzle(dot->type);
    // Each matched cell is fired, which has no effect on normal gems. If start is a Bomb and a
    // second Bomb lies beside it in the line, firing the second one lists start, and the removal
    // right after takes that entry back.
    for (const Point cell : matched) {
        fireSpecialInPass(pass, cell);
        // A special in its own line is eaten with the line, not again by the chain.
        if (dotIsSpecial) pass.listBombTargetSpecial.removeFirst(start);
    }
    // Three matched cells form one plain line, which earns no special, so the split into shapes is
    // skipped.
    if (matched.size() == 3) {
        countCombo(isCountCombo);
        for (const Point cell : matched) {
            const PuzzleType type = dicBoard_.find(cell)->type;
            if (checkNormalPuzzle(type)) pass.hashTarget.add(cell, type);
        }
        return;
    }
    // Larger matches may hold several lines or a crossing. Each piece is consumed separately and
    // can earn its own special.
    const LineShapes shapes(matched, pass.grid.rowLineCells(), pass.grid.columnLineCells());
    for (int i = 0; i < shapes.size(); ++i) {
        const LineShapes::Piece& piece = shapes[i];
        if (!piece.bridge) {
            consumeLine(pass, piece.cells, isCountCombo);
        } else if (piece.cells.size() < 5) {
            ENGINE_LOG_DEV("Error Bridge Puzzle");
            consumeLine(pass, piece.cells, isCountCombo);
        } else {
            consumeBridge(pass, piece, isCountCombo);
        }
    }
}

// The flag is set even when the bonus already stands at its ceiling of 255, so the group still
// counts as handled.
void BoardPuzzle::countCombo(bool& isCountCombo) {
    if (isCountCombo) return;
    isCountCombo = true;
    if (comboBonus < 255) ++comboBonus;
}

// Books a straight line and decides its special: none for three cells, a Bomb for four, a Set for
// five or more. Pieces under three cells are dropped without touching the combo.
void BoardPuzzle::consumeLine(PassState& pass, const PointList& cells, bool& isCountCombo) {
    if (cells.size() < 3) return;
    countCombo(isCountCombo);
    PointList sorted = cells;
    sortByColumn(sorted);
    if (sorted.size() == 4) {
        const int index = random_.range(1, 2);  // the draw is part of the sequence; always 1
        // In a row covering columns 3 to 6, index 1 puts the Bomb in column 4.
        pass.lstSpecial[pass.specialCount++] = {sorted[index], PuzzleType::Bomb};
        pass.specialCells.insert(sorted[index]);
    } else if (sorted.size() >= 5) {
        // Integer division picks the middle: index 2 of five cells, index 3 of six or seven.
        pass.lstSpecial[pass.specialCount++] = {sorted[sorted.size() / 2], PuzzleType::Set};
        pass.specialCells.insert(sorted[sorted.size() / 2]);
    }
    // The cell of the new special is added as well. It counts towards the eaten number of its
    // element, but bookPass does not eat it.
    for (const Point cell : sorted) {
        const PuzzleType type = dicBoard_.find(cell)->type;
        if (checkNormalPuzzle(type)) pass.hashTarget.add(cell, type);
    }
}

void BoardPuzzle::consumeBridge(PassState& pass, const LineShapes::Piece& bridge,
                                bool& isCountCombo) {
    countCombo(isCountCombo);
    // The Set goes where the player's move touched the shape, else on the crossing.
    Point place = bridge.anchor;
    // The earliest move touching the shape wins, and Item1 is preferred when both ends touch it.
    // The move is erased so that another crossing cannot claim it; the loop must stop there
    // because the iterator is no longer valid.
    for (auto it = listMovePoint.begin(); it != listMovePoint.end(); ++it) {
        if (bridge.cells.contains(it->Item1) || bridge.cells.contains(it->Item2)) {
            place = bridge.cells.contains(it->Item1) ? it->Item1 : it->Item2;
            listMovePoint.erase(it);
            break;
        }
    }
    pass.lstSpecial[pass.specialCount++] = {place, PuzzleType::Set};
    pass.specialCells.insert(place);
    for (const Point c : bridge.cells) {
        const PuzzleType type = dicBoard_.find(c)->type;
        if (checkNormalPuzzle(type)) pass.hashTarget.add(c, type);
    }
}

// ----- specials inside a pass -----------------------------------------------------------

void BoardPuzzle::fireSpecialInPass(PassState& pass, Point cell) {
    const Puzzle* gem = dicBoard_.find(cell);
    if (gem == nullptr) return;
    if (gem->type == PuzzleType::Bomb) {
        pass.hashSpecial.insert(cell);
        for (const auto& step : kBlast) {
            const Point hit(cell.x + step[0], cell.y + step[1]);
            const Puzzle* target = dicBoard_.cellAt(hit.x, hit.y);
            // A cell already promised to a new special is spared by the blast. One promised later
            // may still be listed as a target, and bookPass filters it out.
            if (target == nullptr || pass.specialCells.contains(hit)) continue;
            if (checkNormalPuzzle(target->type)) {
                pass.hashTarget.add(hit, target->type);
            } else if (checkSpeicalPuzzle(target->type)) {
                // A special caught in a blast is not fired now but left to the chain. Repeats are
                // kept because examineGroup takes back single occurrences.
                pass.listBombTargetSpecial.push(hit);
            }
        }
    } else if (gem->type == PuzzleType::Set) {
        PuzzleType element = gem->TargetTypePuzzle;
        if (!checkNormalPuzzle(element)) {
            ENGINE_LOG_DEV("activeSpecial Puzzle Set Target Error!: ", static_cast<int>(element),
                           "!");
            // The replacement is used for this firing only and takes a draw from the board's
            // generator. The gem's stored element stays as it was, and that stored value is what
            // gets booked.
            element = RandomTypeGem();
        }
        // Must precede the recursion below: two Sets of the same element would otherwise fire each
        // other without end.
        pass.hashSpecial.insert(cell);
        dicBoard_.forEach([&](Point key, const Puzzle& other) {
            if (other.type == element) pass.hashTarget.add(key, element);
        });
        // Specials carrying the chosen element fire at once, inside this call. Walking the slots
        // while recursing works because firing only collects and leaves the board unchanged.
        for (int s = 0; s < dicBoard_.slotEnd(); ++s) {
            if (!dicBoard_.used(s)) continue;
            const Puzzle& other = dicBoard_.valueAt(s);
            const Point key = dicBoard_.keyAt(s);
            if (checkSpeicalPuzzle(other.type) && other.TargetTypePuzzle == element &&
                !pass.hashSpecial.contains(key))
                fireSpecialInPass(pass, key);
        }
    }
}

// ----- booking --------------------------------------------------------------------------

void BoardPuzzle::eatCell(Point cell, CellMap& before, CellMap& after) {
    // The cell must hold a gem. The earlier state is stored before markEaten alters the record,
    // and an entry already present is kept, so before shows the cell as it was first seen.
    Puzzle* gem = dicBoard_.find(cell);
    before.insertIfAbsent(cell, *gem);
    gem->markEaten();
    after.set(cell, *gem);
}

// Applies the collected results in a fixed order: fired specials, then new specials, then normal
// gems grouped by element. The later steps rely on the cells recorded by the earlier ones.
void BoardPuzzle::bookPass(PassState& pass) {
    pass.visited.clear();
    for (const Point cell : pass.hashSpecial) {
        EAT fired;
        // Read before eatCell, which changes the record. A fired special whose cell is due to
        // become a new special is booked too, but stays on the board.
        fired.type = dicBoard_.find(cell)->TargetTypePuzzle;
        fired.numberDot = 1;
        fired.listLocation.push_back(cell);
        listEatPuzzle.push_back(fired);
        if (!pass.specialCells.contains(cell)) eatCell(cell, pass.oldDic, pass.newDic);
    }
    for (int i = 0; i < pass.specialCount; ++i) {
        const auto& due = pass.lstSpecial[i];
        Puzzle* gem = dicBoard_.find(due.cell);
        pass.oldDic.insertIfAbsent(due.cell, *gem);
        // A special turned into a new special keeps its element.
        if (checkNormalPuzzle(gem->type)) gem->TargetTypePuzzle = gem->type;
        // Overwritten only after the old type has been saved as the element: a FOREST gem becomes
        // a Bomb whose TargetTypePuzzle is FOREST.
        gem->type = due.kind;
        pass.newDic.set(due.cell, *gem);
    }
    PuzzleType elements[BoardCells];
    const int elementCount = pass.hashTarget.distinctElements(elements);
    for (int e = 0; e < elementCount; ++e) {
        if (checkPuzzleLock(elements[e])) continue;
        EAT group;
        group.type = elements[e];
        int counted = 0;
        for (int i = 0; i < pass.hashTarget.size(); ++i) {
            if (pass.hashTarget.element(i) != elements[e]) continue;
            // Counted before the filter, so the number can exceed the listed cells. A lone line of
            // four gives numberDot 4 but three locations, because the fourth cell turns into the
            // Bomb.
            ++counted;
            const Point cell = pass.hashTarget.cell(i);
            if (pass.specialCells.contains(cell) || pass.oldDic.contains(cell) ||
                pass.newDic.contains(cell))
                continue;
            eatCell(cell, pass.oldDic, pass.newDic);
            group.listLocation.push_back(cell);
        }
        group.numberDot = static_cast<std::uint8_t>(counted);
        listEatPuzzle.push_back(group);
    }
    pushComboQueue();
}

void BoardPuzzle::pushComboQueue() {
    if (queueComboBonus.empty() || queueComboBonus.front() != comboBonus)
        queueComboBonus.push_back(comboBonus);
}

// ----- chain of blasts ------------------------------------------------------------------

void BoardPuzzle::runChain(PassState& pass) {
    ChainWave wave;
    // Specials born in this pass must outlast the blasts it set off.
    wave.escape = pass.specialCells;
    // Firing a special twice in one wave changes nothing, so the wave lists hold each once.
    for (const Point cell : pass.listBombTargetSpecial) wave.listed.pushUnique(cell);
    for (int guard = 0; !wave.listed.empty(); ++guard) {
        ENGINE_ASSERT(guard <= BoardCells, "chain of blasts does not end");
        // Ends the chain if the waves outnumber the board's cells.
        if (guard > BoardCells) return;
        wave.hashSpecial.clear();
        wave.hashTarget.clear();
        wave.oldDic.clear();
        wave.newDic.clear();
        wave.next.clear();
        // The whole wave fires before anything is eaten, so its specials all see the same board.
        for (const Point cell : wave.listed) fireSpecialInWave(wave, cell);
        for (const Point cell : wave.hashSpecial) {
            // A Set can still fire a newly created special of its own element; that special's
            // blast counts, but the special itself is neither booked nor eaten.
            if (wave.escape.contains(cell)) continue;
            EAT fired;
            fired.type = dicBoard_.find(cell)->TargetTypePuzzle;
            fired.numberDot = 1;
            fired.listLocation.push_back(cell);
            listEatPuzzle.push_back(fired);
            eatCell(cell, wave.oldDic, wave.newDic);
        }
        PuzzleType elements[BoardCells];
        const int elementCount = wave.hashTarget.distinctElements(elements);
        for (int e = 0; e < elementCount; ++e) {
            if (checkPuzzleLock(elements[e])) {
                ENGINE_LOG_DEV("Error Speicial Target!");
                continue;
            }
            EAT group;
            group.type = elements[e];
            for (int i = 0; i < wave.hashTarget.size(); ++i) {
                if (wave.hashTarget.element(i) != elements[e]) continue;
                const Point cell = wave.hashTarget.cell(i);
                eatCell(cell, wave.oldDic, wave.newDic);
                group.listLocation.push_back(cell);
            }
            // Every target of a wave is eaten, so here the number always equals the listed
            // locations, unlike in bookPass.
            group.numberDot = static_cast<std::uint8_t>(group.listLocation.size());
            listEatPuzzle.push_back(group);
        }
        queueFollow.push_back({TypeFollow::EatSpecial, wave.oldDic, wave.newDic});
        SelectPoint = NoCell;
        TargetPoint = NoCell;
        // Copied before the next round clears it. With unlisted Bombs at (2,3) and (2,4), a Bomb
        // fired at (2,2) queues (2,3), and (2,4) follows one wave later.
        wave.listed = wave.next;
    }
}

void BoardPuzzle::fireSpecialInWave(ChainWave& wave, Point cell) {
    const Puzzle* gem = dicBoard_.find(cell);
    if (gem == nullptr) return;
    if (gem->type == PuzzleType::Set) {
        const PuzzleType element = gem->TargetTypePuzzle;
        if (!checkNormalPuzzle(element)) {
            // A Set without an element stays on the board when a blast reaches it.
            ENGINE_LOG_DEV("Set Target: ", static_cast<int>(element), "!");
            return;
        }
        // Marks the Set as fired before the recursion below, which skips marked cells.
        wave.hashSpecial.insert(cell);
        dicBoard_.forEach([&](Point key, const Puzzle& other) {
            if (other.type == element) wave.hashTarget.add(key, element);
        });
        for (int s = 0; s < dicBoard_.slotEnd(); ++s) {
            if (!dicBoard_.used(s)) continue;
            const Puzzle& other = dicBoard_.valueAt(s);
            const Point key = dicBoard_.keyAt(s);
            if (checkSpeicalPuzzle(other.type) && other.TargetTypePuzzle == element &&
                !wave.hashSpecial.contains(key))
                fireSpecialInWave(wave, key);
        }
    } else if (gem->type == PuzzleType::Bomb) {
        wave.hashSpecial.insert(cell);
        for (const auto& step : kBlast) {
            const Point hit(cell.x + step[0], cell.y + step[1]);
            const Puzzle* target = dicBoard_.cellAt(hit.x, hit.y);
            if (target == nullptr) continue;
            if (checkNormalPuzzle(target->type)) {
                wave.hashTarget.add(hit, target->type);
            } else if (checkSpeicalPuzzle(target->type) && !wave.listed.contains(hit) &&
                       !wave.escape.contains(hit)) {
                wave.next.pushUnique(hit);
            }
        }
    }
}

}  // namespace PuzzleGamePlay
