// The older server-driven board of 6 x 7 gems: the time and allocations of an idle frame (each
// gem follows its cell and reads the input), and the hint search that auto-play runs.

#include <benchmark/benchmark.h>

#include <vector>

#include "board/legacy/Board.h"
#include "board/legacy/FindMatches.h"
#include "board/legacy/HintManager.h"
#include "board/legacy/LegacyBoardTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/AllocationCounter.h"

namespace {

using namespace PuzzleGamePlay;

constexpr std::int64_t kFrameMicros = 16'667;
// Frames per iteration, so the time reported for one iteration covers 50 frames; the counters
// bring it back to one.
constexpr int kFrames = 50;

/// A laid-out board whose gems stand on their cells, without a line.
Board* layOutBoard() {
    engine::Engine::reset();
    LegacyBoardTemplates::registerAll();
    engine::GameObject* root = engine::GameObject::create("Board");
    auto* board = root->addComponent<Board>();
    root->addComponent<FindMatches>();
    root->addComponent<HintManager>();
    board->offSet = 0;
    // Type (c + 2r) % 5 steps by 1 along a row and by 2 along a column, so direct neighbours
    // always differ and no line can form. Column 0 reads 0, 2, 4, 1, 3, 0, 2.
    std::vector<std::vector<M_Dot>> columns(6);
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 7; ++r)
            columns[static_cast<std::size_t>(c)].push_back(
                {.x = c, .y = r, .type = (c + 2 * r) % 5});
    }
    board->SetUpBoard(columns);
    // These frames run before either benchmark starts timing, which keeps the first updates after
    // the layout out of the results.
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);
    return board;
}

void BM_LegacyBoardIdleFrame(benchmark::State& state) {
    layOutBoard();
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A fresh scope per iteration counts just the 50 frames, without the layout or the loop's
        // own bookkeeping.
        const testing_support::AllocationScope counted;
        for (int i = 0; i < kFrames; ++i) engine::Engine::frame(kFrameMicros);
        allocations += counted.count();
        frames += kFrames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    // A rate is frames divided by elapsed seconds, and the invert flag turns it into seconds per
    // frame: 50 frames in 1 ms give 20 microseconds.
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::reset();
}
BENCHMARK(BM_LegacyBoardIdleFrame)->Unit(benchmark::kMicrosecond);

// Times the search alone: no engine frame runs between iterations, so the board is not stepped
// from one search to the next.
void BM_LegacyBoardHintSearch(benchmark::State& state) {
    Board* board = layOutBoard();
    HintManager* hints = board->hintManager.get();
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<M_DataHint> swaps = hints->FindMatchedHint();
        // Overwritten each time, so the counter shows the last search's number of swaps, not a
        // sum.
        found = swaps.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["swaps"] = static_cast<double>(found);
    engine::Engine::reset();
}
BENCHMARK(BM_LegacyBoardHintSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
