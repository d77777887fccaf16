// The older board's playback of a server answer: per pack mark, destroy, place specials, drop
// and refill, then the battle may go on.
#include <algorithm>
#include <string>

#include "battle/FightingUI.h"
#include "board/legacy/Board.h"
#include "board/legacy/Dot.h"
#include "board/legacy/FindMatches.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"

namespace PuzzleGamePlay {

// The index goes back to 0 together with the new answer. An answer without packs reopens the board
// on the first pass of playPacks.
void Board::OnRecPacket(RootObject m) {
    tempPack = std::move(m);
    currectPack = 0;
    StartCoroutine(playPacks(this));
}

// The routine holds a reference instead of a plain pointer and asks for the board again after each
// wait, because the board may be destroyed meanwhile. One pack takes 0.1 + 0.4 + 0.3 + 0.1 + 0.5 =
// 1.4 seconds of waits.
engine::Routine Board::playPacks(engine::ObjRef<Board> self) {
    while (Board* me = self.get()) {
        // Both lists belong to one pack. Left uncleared, unused fills of the last pack would go
        // into the next one's holes.
        me->columnDot.clear();
        me->listDotSpecial.clear();
        if (me->currectPack >= static_cast<int>(me->tempPack.pack.size())) {
            me->currentState = GameState::move;
            if (me->isAuto) me->StartCoroutine(autoAfterWait(self));
            if (FightingUI* screen = FightingUI::instance) screen->isRunActions = true;
            me->currectPack += 1;
            co_return;
        }
        me->currentState = GameState::wait;
        engine::log::warn("------------> currectPack = ", me->currectPack);
        // This reference points into tempPack and is used only before the first wait, since
        // OnRecPacket can replace tempPack during one.
        const Pack& pack = me->tempPack.pack[static_cast<std::size_t>(me->currectPack)];
        me->markPack(pack);
        me->collectFills(pack);

        co_await engine::WaitForSeconds(kMarkWait);
        if (!(me = self.get())) co_return;
        me->currectPack += 1;
        me->destroyMatched();
        co_await engine::WaitForSeconds(kDestroyWait);
        if (!(me = self.get())) co_return;
        // Specials come after the destruction, which frees their cells, and before the drop, so
        // that they fall with their column when there are holes below them.
        me->placeSpecials();
        me->dropColumns();
        co_await engine::WaitForSeconds(kDropWait);
        if (!(me = self.get())) co_return;
        me->refill();
        co_await engine::WaitForSeconds(kRefillWait);
        if (!(me = self.get())) co_return;
        me->PrintBoard();
        co_await engine::WaitForSeconds(kNextPackWait);
    }
}

engine::Routine Board::autoAfterWait(engine::ObjRef<Board> self) {
    co_await engine::WaitForSeconds(kAutoPlayWait);
    if (Board* me = self.get()) me->ExcuteAuto();
}

// Gems are only flagged here; destroyMatched removes them after the wait. A cell outside the board
// is reported like an empty one.
void Board::markPack(const Pack& pack) {
    for (const std::vector<M_Dot>& group : pack.combo) {
        for (const M_Dot& gem : group) {
            Dot* dot = dotComponentAt(gem.x, gem.y);
            if (!dot) {
                engine::log::error("older board: matched cell (", gem.x, ", ", gem.y,
                                   ") holds no gem");
                continue;
            }
            dot->isMatched = true;
        }
    }
}

void Board::collectFills(const Pack& pack) {
    // This must come first, because IsSpecial searches this list.
    listDotSpecial = pack.special;
    for (const std::vector<M_Dot>& group : pack.fill) {
        for (const M_Dot& gem : group) {
            if (IsSpecial(gem)) {
                engine::log::warn("------------------xxx-----");
                continue;
            }
            std::vector<M_Dot>& column = columnDot[gem.x];
            // The first fill for a cell wins and later ones for the same cell are dropped, so that
            // refill does not use one gem twice.
            const bool listed = std::any_of(column.begin(), column.end(), [&](const M_Dot& other) {
                return other.sameCell(gem);
            });
            if (!listed) column.push_back(gem);
        }
    }
    engine::log::warn("fills");
    for (auto& [x, column] : columnDot)
        std::stable_sort(column.begin(), column.end(), M_Dot::Compare);
}

engine::Routine Board::removeAfter(engine::ObjRef<engine::GameObject> object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::GameObject* shown = object.get()) engine::Destroy(shown);
}

void Board::destroyMatched() {
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            engine::GameObject* gem = dotAt(c, r);
            const Dot* dot = gem ? gem->getComponent<Dot>() : nullptr;
            if (!dot || !dot->isMatched) continue;
            // The finder lets go of the gem before it is destroyed.
            if (FindMatches* finder = findMatches.get()) finder->removeMatch(gem);
            if (!destroyEffect.empty()) {
                const engine::Template* source = engine::Templates::find(destroyEffect);
                if (engine::GameObject* effect =
                        source ? engine::Instantiate(source, gem->transform()->position())
                               : nullptr)
                    StartCoroutine(removeAfter(effect, kEffectSeconds));
            }
            engine::Destroy(gem);
            // The cell is emptied at once, so placeSpecials and dropColumns see the hole.
            setDot(c, r, nullptr);
        }
    }
}

void Board::placeSpecials() {
    for (const M_Dot& special : listDotSpecial) {
        // A special whose cell is outside or still occupied is passed over, so no standing gem is
        // overwritten.
        if (!inside(special.x, special.y) || dotAt(special.x, special.y)) continue;
        if (engine::GameObject* gem = createDot(special, cellPosition(special.x, special.y)))
            placeDot(gem, special.x, special.y);
    }
}

void Board::dropColumns() {
    for (int c = 0; c < width; ++c) {
        // Counts the holes below the current row. With gems in rows 0, 2 and 5, the gem in row 2
        // falls by 1 to row 1 and the gem in row 5 by 3 to row 2. Going upward guarantees that the
        // target cell is already free.
        int empty = 0;
        for (int r = 0; r < height; ++r) {
            engine::GameObject* gem = dotAt(c, r);
            if (!gem) {
                ++empty;
                continue;
            }
            if (empty == 0) continue;
            // The gem glides down to its new row; it holds that cell from now on.
            if (Dot* dot = gem->getComponent<Dot>()) dot->row = r - empty;
            setDot(c, r - empty, gem);
            // The grid is already right when the gem starts to glide, so Dot::follow finds itself
            // there and starts no new match search.
            setDot(c, r, nullptr);
        }
    }
}

void Board::refill() {
    for (int c = 0; c < width; ++c) {
        // A column without fills gets an empty list here, which the test below handles.
        std::vector<M_Dot>& fills = columnDot[c];
        for (int r = 0; r < height; ++r) {
            if (dotAt(c, r)) continue;
            if (fills.empty()) {
                // The pack did not bring enough gems: the column keeps its hole.
                engine::log::error("older board: column ", c, " has no fill gem left for row ", r);
                break;
            }
            // Copied before the erase, which would otherwise change or end the element it refers
            // to. Fills go to the holes from the bottom up in list order; their own row is used
            // only for sorting.
            const M_Dot gem = fills.front();
            fills.erase(fills.begin());
            if (engine::GameObject* created = createDot(gem, cellPosition(c, r, offSet)))
                placeDot(created, c, r);
        }
    }
}

}  // namespace PuzzleGamePlay
