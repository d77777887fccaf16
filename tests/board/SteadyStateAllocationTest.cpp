// Once the result containers have grown to their working size, resolving a move and listing
// candidates allocate nothing.

#include <gtest/gtest.h>

#include <vector>

#include "board/BoardPuzzle.h"
#include "support/AllocationCounter.h"
#include "support/board/RulesMoves.h"

namespace {

using namespace PuzzleGamePlay;

// One move that can be repeated exactly: the board before it, the random state its refills are
// drawn from, and the move itself.
struct Scenario {
    BoardMap board;
    engine::Random::State random;
    MovePair move;
};

TEST(SteadyState, MovesAndCandidateListsDoNotAllocate) {
    std::vector<Scenario> scenarios;
    for (std::uint64_t seed = 1; scenarios.size() < 32; ++seed) {
        BoardPuzzle maker(seed);
        Scenario s{maker.Generate_SemiRandomGem(), {}, {}};
        maker.getDicBoard() = s.board;
        const auto candidates = maker.getListSmartAutoPuzzle();
        if (candidates.empty()) continue;
        s.move = candidates.front().move;
        s.random = maker.random().state();
        scenarios.push_back(s);
    }
    // Both passes share this board, so containers grown in the first keep their capacity for the
    // second.
    BoardPuzzle board;
    auto playAll = [&] {
        for (const Scenario& s : scenarios) {
            board.getDicBoard() = s.board;
            // With the same random state the second pass draws the same refills and needs no more
            // room than the first.
            board.random().restore(s.random);
            rules_moves::clearMoveState(board);
            board.clearQueueReplay();
            (void)board.getListSmartAutoPuzzle();
            if (s.move.Item2 == NoCell) {
                rules_moves::tap(board, s.move.Item1);
            } else {
                rules_moves::swipe(board, s.move.Item1, s.move.Item2);
            }
            // A failure here leaves only the lambda, not the test, but is still recorded.
            ASSERT_EQ(board.QueueReplay.size(), 1u);
        }
    };
    playAll();  // grows the containers
    {
        const testing_support::AllocationScope check;
        // Two allocations are expected: the vector object and its buffer of eight ints. A counter
        // that saw nothing would let the real check pass for no reason.
        delete new std::vector<int>(8);
        ASSERT_EQ(check.count(), 2) << "the allocation counter is not linked in";
    }
    const testing_support::AllocationScope allocations;
    playAll();
    EXPECT_EQ(allocations.count(), 0);
}

}  // namespace
