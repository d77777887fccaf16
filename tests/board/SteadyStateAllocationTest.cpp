// Once the result containers have grown to their working size, resolving a move and listing
// candidates allocate nothing. Counted with a replaced global operator new that only counts
// while a test asks it to.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "board/BoardPuzzle.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
    if (void* p = operator new(size, std::nothrow)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace PuzzleGamePlay;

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
    BoardPuzzle board;
    auto playAll = [&] {
        for (const Scenario& s : scenarios) {
            board.getDicBoard() = s.board;
            board.random().restore(s.random);
            board.clearMoveState();
            board.clearQueueReplay();
            (void)board.getListSmartAutoPuzzle();
            if (s.move.Item2 == NoCell) {
                board.tap(s.move.Item1);
            } else {
                board.swipe(s.move.Item1, s.move.Item2);
            }
            ASSERT_EQ(board.QueueReplay.size(), 1u);
        }
    };
    playAll();  // grows the containers
    gAllocations = 0;
    gCounting = true;
    playAll();
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
