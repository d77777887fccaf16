/*
 * Keeps the gem objects in one column-by-column vector, builds test and server boards into it, and
 * answers questions about lines and possible swaps. Indexed access goes through inside(), so an
 * unsized grid or an outside cell reads as empty and ignores writes. A gem's place is recorded
 * twice: in the grid, and as column and row in its Dot. placeDot sets both, SwitchPieces changes
 * only the grid, and ExcuteAuto changes only the Dots, whose follow() later brings the grid into
 * line. Code that moves gems must know which of the two it changes.
 */
#include "board/legacy/Board.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/FightingSendUtil.h"
#include "board/legacy/Dot.h"
#include "board/legacy/FindMatches.h"
#include "board/legacy/HintManager.h"
#include "connection/CmdDefine.h"
#include "connection/PacketUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/net/ParamObject.h"

namespace PuzzleGamePlay {

Board* Board::instance = nullptr;

namespace {

std::string dotName(int column, int row) {
    return "( " + std::to_string(column) + ", " + std::to_string(row) + " )";
}

engine::ParamObject cellParams(int column, int row) {
    engine::ParamObject cell;
    cell.putInt("x", column);
    cell.putInt("y", row);
    return cell;
}

}  // namespace

// ----- lifecycle -----------------------------------------------------------------------

void Board::Awake() {
    // A later board leaves the first one in place, and OnDestroy clears the pointer only for the
    // board that owns it.
    if (!instance) instance = this;
}

void Board::Start() {
    // References that are already set are kept; the search among the children only fills gaps.
    // Gems copy both references in Dot::Start.
    if (!findMatches.get()) findMatches = gameObject()->getComponentInChildren<FindMatches>();
    if (!hintManager.get()) hintManager = gameObject()->getComponentInChildren<HintManager>();
    if (!PacketUtil::getPacket(CmdDefine::JOIN_GAME))
        ENGINE_LOG_DEV("------------>ko get duoc Packet");
    if (isTest) {
        // SetUpTest does not size the grid itself. With an unsized grid inside() would refuse each
        // cell and placeDot could not store its gems.
        clearGrid();
        SetUpTest();
    }
}

void Board::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ----- the grid ------------------------------------------------------------------------

bool Board::inside(int column, int row) const {
    // The size test covers the time before clearGrid and a width or height changed afterwards,
    // when an index worked out from them could run past the vector.
    return column >= 0 && row >= 0 && column < width && row < height &&
           allDots.size() == static_cast<std::size_t>(width * height);
}

engine::GameObject* Board::dotAt(int column, int row) const {
    if (!inside(column, row)) return nullptr;
    // With height 7, cell (2, 3) is index 2 * 7 + 3 = 17, and the cell above it is 18.
    return allDots[static_cast<std::size_t>(column * height + row)].get();
}

Dot* Board::dotComponentAt(int column, int row) const {
    engine::GameObject* gem = dotAt(column, row);
    return gem ? gem->getComponent<Dot>() : nullptr;
}

// Only the reference is replaced: a gem that stood here is not destroyed, and the new gem's own
// column and row are not touched. A null dot empties the cell.
void Board::setDot(int column, int row, engine::GameObject* dot) {
    if (!inside(column, row)) return;
    allDots[static_cast<std::size_t>(column * height + row)] = dot;
}

void Board::clearGrid() {
    // A negative width or height counts as 0, so the size cannot wrap to a huge unsigned number.
    // Gem objects are not destroyed here, which is why SetUpBoard does that first.
    allDots.assign(static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0)), {});
}

engine::Vec3 Board::cellPosition(int column, int row, int lift) const {
    // With yOffset 1 and a lift of 10, row 2 lies at height 12. New gems start there, and
    // Dot::follow brings them down to height 2.
    return {xOffset * static_cast<float>(column), yOffset * static_cast<float>(row + lift), 0.0f};
}

std::string Board::tagAt(int column, int row) const {
    const engine::GameObject* gem = dotAt(column, row);
    return gem ? gem->tag() : std::string();
}

bool Board::sameTag(int column, int row, std::string_view tag) const {
    const engine::GameObject* gem = dotAt(column, row);
    return gem && gem->tag() == tag;
}

// Both cells are checked before anything changes, so a swap with an outside cell does nothing. An
// empty cell may take part and simply changes places.
void Board::SwitchPieces(int column, int row, int otherColumn, int otherRow) {
    if (!inside(column, row) || !inside(otherColumn, otherRow)) return;
    std::swap(allDots[static_cast<std::size_t>(column * height + row)],
              allDots[static_cast<std::size_t>(otherColumn * height + otherRow)]);
}

// ----- building boards -----------------------------------------------------------------

engine::GameObject* Board::placeDot(engine::GameObject* gem, int column, int row) {
    gem->transform()->setParent(transform(), true);
    gem->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    gem->setName(dotName(column, row));
    if (Dot* dot = gem->getComponent<Dot>()) {
        dot->column = column;
        dot->row = row;
        // With the board set here, Dot::Start does not fall back to Board::instance, which may be
        // another board.
        dot->board = this;
    }
    setDot(column, row, gem);
    return gem;
}

engine::GameObject* Board::createDot(const M_Dot& record, engine::Vec3 position) {
    const std::string path = kDotTemplate + std::to_string(record.type);
    const engine::Template* source = engine::Templates::find(path);
    // A type without a template yields null, and the callers then leave that cell empty and go on
    // with the next.
    DATA_FAIL_IF(!source, nullptr, "older board: no gem template ", path);
    engine::GameObject* gem = engine::Instantiate(source, position);
    if (Dot* dot = gem->getComponent<Dot>()) dot->SetDataDot(record);
    return gem;
}

bool Board::MatchesAt(int column, int row, std::string_view tag) const {
    // Only cells to the left and below are read, because SetUpTest fills columns from the left and
    // rows from the bottom, so the others are still empty.
    if (column >= 2 && row >= 2) {
        return (sameTag(column - 1, row, tag) && sameTag(column - 2, row, tag)) ||
               (sameTag(column, row - 1, tag) && sameTag(column, row - 2, tag));
    }
    // At the left and bottom edges one equal neighbour already counts.
    if (row >= 2 && (sameTag(column, row - 1, tag) || sameTag(column, row - 2, tag))) return true;
    if (column >= 2 && (sameTag(column - 1, row, tag) || sameTag(column - 2, row, tag)))
        return true;
    return false;
}

void Board::SetUpTest() {
    // A template's tag is known once it is built: one sample of each tells them.
    std::vector<std::string> tags;
    for (const std::string& path : dots) {
        engine::GameObject* sample = engine::Instantiate(path);
        tags.push_back(sample ? sample->tag() : std::string());
        // The sample has served once its tag is read; it is removed at once so that it never
        // appears among the gems of the board.
        if (sample) engine::DestroyImmediate(sample);
    }
    if (dots.empty() || std::all_of(tags.begin(), tags.end(), [](auto& t) { return t.empty(); })) {
        engine::log::error("older board: no gem templates for the test board");
        return;
    }
    const int kinds = static_cast<int>(dots.size());
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            int pick = random_.range(0, kinds);
            // The first pick plus at most 100 redraws. The limit ends the loop when no template
            // fits, for example with a single kind, and the last pick is then placed even if it
            // makes a line.
            for (int draw = 1;
                 draw < kMaxTestDraws && MatchesAt(c, r, tags[static_cast<std::size_t>(pick)]);
                 ++draw)
                pick = random_.range(0, kinds);
            const engine::Template* source =
                engine::Templates::find(dots[static_cast<std::size_t>(pick)]);
            engine::GameObject* gem =
                source ? engine::Instantiate(source, cellPosition(c, r, offSet)) : nullptr;
            if (gem) placeDot(gem, c, r);
        }
    }
}

void Board::SetUpBoard(const std::vector<std::vector<M_Dot>>& arrDots) {
    // The gems of an earlier board go with it.
    for (const engine::ObjRef<engine::GameObject>& ref : allDots) {
        if (engine::GameObject* gem = ref.get()) engine::Destroy(gem);
    }
    clearGrid();
    // The position in arrDots decides the cell. Columns or rows beyond the board are ignored, and
    // a short list leaves its remaining cells empty.
    for (int c = 0; c < width && c < static_cast<int>(arrDots.size()); ++c) {
        const std::vector<M_Dot>& column = arrDots[static_cast<std::size_t>(c)];
        for (int r = 0; r < height && r < static_cast<int>(column.size()); ++r) {
            engine::GameObject* gem =
                createDot(column[static_cast<std::size_t>(r)], cellPosition(c, r, offSet));
            if (gem) placeDot(gem, c, r);
        }
    }
    PrintBoard();
}

// ----- line tests ----------------------------------------------------------------------

bool Board::CheckForMatches() const {
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            if (!dotAt(c, r)) continue;
            const std::string tag = tagAt(c, r);
            // Looking right and up is enough, since a line is found from its leftmost or lowest
            // gem. With width 6 the last possible start is column 3, which reaches column 5.
            if (c < width - 2 && sameTag(c + 1, r, tag) && sameTag(c + 2, r, tag)) return true;
            if (r < height - 2 && sameTag(c, r + 1, tag) && sameTag(c, r + 2, tag)) return true;
        }
    }
    return false;
}

bool Board::SwitchAndCheck(int column, int row, float dx, float dy) {
    // The casts drop fractions toward zero, so a step of 0.9 stays on the same cell; callers pass
    // whole steps.
    const int otherColumn = column + static_cast<int>(dx);
    const int otherRow = row + static_cast<int>(dy);
    if (!inside(column, row) || !inside(otherColumn, otherRow)) return false;
    SwitchPieces(column, row, otherColumn, otherRow);
    const bool line = CheckForMatches();
    // The second swap undoes the first. No Dot has changed and no wait lies between, so nothing
    // else sees the trial position.
    SwitchPieces(column, row, otherColumn, otherRow);
    return line;
}

bool Board::IsDeadlocked() {
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            if (!dotAt(c, r)) continue;
            // A swap is the same from either side, so right and up cover each neighbouring pair
            // once. An empty cell is skipped as a start but can still be the partner.
            if (c < width - 1 && SwitchAndCheck(c, r, 1, 0)) return false;
            if (r < height - 1 && SwitchAndCheck(c, r, 0, 1)) return false;
        }
    }
    return true;
}

bool Board::MatchesOnBoard() const {
    for (const engine::ObjRef<engine::GameObject>& ref : allDots) {
        const engine::GameObject* gem = ref.get();
        const Dot* dot = gem ? gem->getComponent<Dot>() : nullptr;
        // This reads the marks on the gems and compares no tags, so a line that nobody has marked
        // yet does not count.
        if (dot && dot->isMatched) return true;
    }
    return false;
}

bool Board::IsSpecial(const M_Dot& dot) const {
    return std::any_of(listDotSpecial.begin(), listDotSpecial.end(),
                       [&](const M_Dot& special) { return special.sameCell(dot); });
}

// ----- debug text ----------------------------------------------------------------------

std::string Board::dotCode(int type) {
    static constexpr const char* kColours[] = {"R", "G", "B", "Y", "P"};
    // The last digit is the colour and the tens give the prefix: 13 becomes "B_Y", 20 becomes
    // "F_R" and 27 becomes "F_NULL". A negative type leaves a negative remainder and gives "NULL".
    const int colour = type % 10;
    std::string code = colour >= 0 && colour < 5 ? kColours[colour] : "NULL";
    if (type >= 10 && type <= 19) return "B_" + code;
    if (type >= 20 && type <= 29) return "F_" + code;
    return code;
}

std::string Board::PrintBoard() const {
    std::string text;
    for (int r = height - 1; r >= 0; --r) {
        for (int c = 0; c < width; ++c) {
            const Dot* dot = dotComponentAt(c, r);
            text += '\t';
            text += dot ? dotCode(dot->objDot.type) : "-";
        }
        text += '\n';
    }
    engine::log::warn("========MATRIX========");
    engine::log::warn(text);
    return text;
}

// ----- auto-play -----------------------------------------------------------------------

void Board::ExcuteAuto() {
    HintManager* hints = hintManager.get();
    if (!hints) return;
    const std::vector<M_DataHint> swaps = hints->FindMatchedHint();
    // An empty list must stop here, as there is no index to pick from.
    if (swaps.empty()) return;
    const M_DataHint& pick =
        swaps[static_cast<std::size_t>(random_.range(0, static_cast<int>(swaps.size())))];
    engine::GameObject* moving = pick.pieceMoves.get();
    engine::GameObject* target = pick.pieceTarget.get();
    Dot* from = moving ? moving->getComponent<Dot>() : nullptr;
    Dot* to = target ? target->getComponent<Dot>() : nullptr;
    if (!from || !to) return;
    engine::log::warn("data[", moving->name(), "===== ", target->name(), "]");
    tempColumn = from->column;
    tempRow = from->row;
    // Only the Dots trade cells; each gem then glides over and enters itself in the grid. No
    // checkMove is started, so this swap is sent at once and is not taken back here.
    std::swap(from->column, to->column);
    std::swap(from->row, to->row);
    engine::log::warn("tempColumn = ", tempColumn, ",=====tempRow  =  ", tempRow);
    // from already holds its new cell, so the request names the old cell first and the new one
    // second: (2, 3) then (3, 3) for a gem moved right.
    FightingSendUtil::RequestMoveDotInFighting(cellParams(tempColumn, tempRow),
                                               cellParams(from->column, from->row));
}

}  // namespace PuzzleGamePlay
