/*
 * Searches the board for neighbour swaps that make a line and puts a marker on one after a delay.
 * A single walk over the cells feeds both the gem list and the pair list, so they hold the same
 * swaps in the same order. The marker's gem is picked from that list, and currentHint keeps the
 * marker for later removal.
 */
#include "board/legacy/HintManager.h"

#include "board/legacy/Board.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"

namespace PuzzleGamePlay {

void HintManager::Start() {
    if (!board.get()) board = Board::instance;
}

// Asks only to the right and upward, which covers each neighbouring pair once: a 2 by 2 board has
// four pairs, two from (0,0), one from (0,1) and one from (1,0).
template <class Visit>
void HintManager::forEachSwap(Visit visit) {
    Board* grid = board.get();
    if (!grid) return;
    for (int c = 0; c < grid->width; ++c) {
        for (int r = 0; r < grid->height; ++r) {
            engine::GameObject* gem = grid->dotAt(c, r);
            if (!gem) continue;
            if (c < grid->width - 1 && grid->SwitchAndCheck(c, r, 1, 0))
                visit(gem, grid->dotAt(c + 1, r));
            if (r < grid->height - 1 && grid->SwitchAndCheck(c, r, 0, 1))
                visit(gem, grid->dotAt(c, r + 1));
        }
    }
}

std::vector<engine::ObjRef<engine::GameObject>> HintManager::FindAllMatches() {
    std::vector<engine::ObjRef<engine::GameObject>> gems;
    forEachSwap([&](engine::GameObject* gem, engine::GameObject*) { gems.emplace_back(gem); });
    return gems;
}

std::vector<M_DataHint> HintManager::FindMatchedHint() {
    std::vector<M_DataHint> hints;
    forEachSwap([&](engine::GameObject* gem, engine::GameObject* neighbour) {
        hints.push_back({.pieceMoves = gem, .pieceTarget = neighbour});
    });
    return hints;
}

engine::GameObject* HintManager::PickOneRandomly() {
    const std::vector<engine::ObjRef<engine::GameObject>> gems = FindAllMatches();
    // An empty list has no valid index to draw. A gem listed for both its swaps has two chances.
    if (gems.empty()) return nullptr;
    return gems[static_cast<std::size_t>(random_.range(0, static_cast<int>(gems.size())))].get();
}

void HintManager::MarkHint() {
    DestroyHint();
    StartCoroutine(markLater(this));
}

engine::Routine HintManager::markLater(engine::ObjRef<HintManager> self) {
    co_await engine::WaitForSeconds(self.get() ? self->hintDelay : 0.0f);
    // Looked up again because the manager may be gone after the wait. The search runs only now, so
    // the hint fits the board as it stands.
    HintManager* me = self.get();
    if (!me) co_return;
    engine::GameObject* gem = me->PickOneRandomly();
    if (!gem || me->hintParticle.empty()) co_return;
    const engine::Template* source = engine::Templates::find(me->hintParticle);
    if (source) me->currentHint = engine::Instantiate(source, gem->transform()->position());
}

void HintManager::DestroyHint() {
    if (engine::GameObject* marker = currentHint.get()) engine::Destroy(marker);
    currentHint = {};
}

}  // namespace PuzzleGamePlay
