/*
 * Scans the board for lines of three equal tags, after a short wait or at once; both ways end in
 * the same scan. Each gem found gets its own flag set and joins a shared list without repeats. A
 * scan does not empty that list first, so results add up until gems are removed from it.
 */
#include "board/legacy/FindMatches.h"

#include <algorithm>

#include "board/legacy/Board.h"
#include "board/legacy/Dot.h"
#include "platform/core/GameObject.h"

namespace PuzzleGamePlay {

void FindMatches::Start() {
    if (!board.get()) board = Board::instance;
}

void FindMatches::FindAllMatches() {
    StartCoroutine(scanLater(this));
}

// Holds a reference rather than a bare pointer because the component may be destroyed during the
// wait; the scan is then skipped.
engine::Routine FindMatches::scanLater(engine::ObjRef<FindMatches> self) {
    co_await engine::WaitForSeconds(kScanWait);
    if (FindMatches* me = self.get()) me->scanNow();
}

void FindMatches::addMatch(engine::GameObject* gem) {
    if (Dot* dot = gem->getComponent<Dot>()) dot->isMatched = true;
    // A line of four in columns 0 to 3 is found from middles 1 and 2, so some gems arrive twice;
    // the list still keeps four entries.
    const bool listed = std::any_of(currentMatches.begin(), currentMatches.end(),
                                    [&](const auto& ref) { return ref.get() == gem; });
    if (!listed) currentMatches.push_back(gem);
}

// Takes the gem off the list only; its isMatched flag stays as it is.
void FindMatches::removeMatch(const engine::GameObject* gem) {
    std::erase_if(currentMatches, [&](const auto& ref) { return ref.get() == gem; });
}

void FindMatches::scanNow() {
    const Board* grid = board.get();
    if (!grid) return;
    for (int c = 0; c < grid->width; ++c) {
        for (int r = 0; r < grid->height; ++r) {
            engine::GameObject* gem = grid->dotAt(c, r);
            if (!gem) continue;
            // Each line of three is found through its middle gem.
            if (c > 0 && c < grid->width - 1) {
                engine::GameObject* left = grid->dotAt(c - 1, r);
                engine::GameObject* right = grid->dotAt(c + 1, r);
                if (left && right && left->tag() == gem->tag() && right->tag() == gem->tag()) {
                    addMatch(left);
                    addMatch(gem);
                    addMatch(right);
                }
            }
            if (r > 0 && r < grid->height - 1) {
                engine::GameObject* below = grid->dotAt(c, r - 1);
                engine::GameObject* above = grid->dotAt(c, r + 1);
                if (below && above && below->tag() == gem->tag() && above->tag() == gem->tag()) {
                    addMatch(below);
                    addMatch(gem);
                    addMatch(above);
                }
            }
        }
    }
}

}  // namespace PuzzleGamePlay
