// The frame cost of the cascade on screen: a FIRE Set and an ICE Set fire in one eat step at
// fifteen gems each (thirty bolts in flight over 42 gem views). A new step is queued, outside
// the timing, whenever the last one has played.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "board/BoardPuzzleController.h"
#include "board/BoardTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "support/AllocationCounter.h"

namespace {

using namespace PuzzleGamePlay;

constexpr std::int64_t kFrameMicros = 16'667;

/// 15 FIRE gems, 15 ICE gems, a FIRE Set at (3, 0), an ICE Set at (3, 5), the rest LIGHTING.
void layOutTwoSets(BoardPuzzle& rules) {
    BoardMap& map = rules.getDicBoard();
    map.clear();
    int fire = 0;
    int ice = 0;
    for (int i = 0; i < BoardPuzzle::BoardCells; ++i) {
        const Point cell(6 - i / 6, i % 6);
        PuzzleType kind = PuzzleType::LIGHTING;
        if (cell == Point(3, 0) || cell == Point(3, 5)) {
            kind = PuzzleType::Set;
        } else if (i % 2 == 0 && fire < 15) {
            kind = PuzzleType::FIRE;
            ++fire;
        } else if (i % 2 == 1 && ice < 15) {
            kind = PuzzleType::ICE;
            ++ice;
        }
        const PuzzleType element = cell == Point(3, 0)   ? PuzzleType::FIRE
                                   : cell == Point(3, 5) ? PuzzleType::ICE
                                                         : PuzzleType::NONE;
        map.set(cell, Puzzle(cell, kind, element));
    }
}

/// One eat step in which both Sets fire.
BoardPuzzle::FollowStep twoSetStep(const BoardPuzzle& rules) {
    BoardPuzzle::FollowStep step{BoardPuzzle::TypeFollow::EatNormal, {}, {}};
    for (const Point cell : {Point(3, 0), Point(3, 5)}) {
        const Puzzle gem = *rules.getDicBoard().find(cell);
        Puzzle after = gem;
        after.markEaten();
        step.before.set(cell, gem);
        step.after.set(cell, after);
    }
    return step;
}

void BM_TwoSetCascadeFrame(benchmark::State& state) {
    engine::Engine::reset();
    BoardTemplates::registerAll();
    BoardPuzzle rules(5);
    engine::GameObject* root = engine::GameObject::create("Board");
    auto* board = root->addComponent<BoardPuzzleController>();
    board->setRules(rules);
    board->MainBoard = root;
    layOutTwoSets(rules);

    engine::RoutineHandle playback;
    std::int64_t restarts = 0;
    // Puts the views back on their cells and starts the step; what that allocates is not a
    // frame's.
    board->layOutViews();
    const auto restart = [&] {
        const testing_support::AllocationScope setup;
        int i = 0;
        rules.getDicBoard().forEach([&](Point cell, const Puzzle& gem) {
            Puzzle_Prefab* view = board->lstGo[static_cast<std::size_t>(i++)].get();
            view->Init(gem);
            view->gameObject()->setName(Puzzle_Prefab::dotName(cell));
            view->transform()->setLocalPosition(BoardPuzzleController::dicsTransformPosition(cell));
        });
        board->ResetNewTurn();
        rules.queueFollow.assign(1, twoSetStep(rules));
        playback = engine::scheduler().start(board->Mec_Play());
        ++restarts;
        return setup.count();
    };
    restart();
    std::int64_t restartAllocations = 0;
    const testing_support::AllocationScope allocations;
    std::int64_t flightFrames = 0;
    std::int64_t flightAllocations = 0;
    for (auto _ : state) {
        if (!playback.isRunning()) {
            state.PauseTiming();
            restartAllocations += restart();
            state.ResumeTiming();
        }
        // Frames with bolts in flight are the steady state; the step's start and end
        // (spawning and clearing effects) are counted apart.
        const bool inFlight = board->lstCheck > 0;
        const testing_support::AllocationScope frame;
        engine::Engine::frame(kFrameMicros);
        if (inFlight) {
            ++flightFrames;
            flightAllocations += frame.count();
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count() - restartAllocations) /
        static_cast<double>(state.iterations());
    state.counters["allocs_per_flight_frame"] =
        flightFrames ? static_cast<double>(flightAllocations) / static_cast<double>(flightFrames)
                     : 0.0;
    state.counters["cascades"] = static_cast<double>(restarts);
    engine::Engine::reset();
}
BENCHMARK(BM_TwoSetCascadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
