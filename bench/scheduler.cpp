// Routine scheduler costs: a frame with many routines waiting (the common case: timers and
// conditions that are not due), a frame in which every routine resumes, and starting one.

#include <benchmark/benchmark.h>

#include "platform/core/RoutinePhases.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;

// Runs the timed frames and reports the allocations they made, per frame.
template <class Frame>
void timeFrames(benchmark::State& state, Frame frame) {
    const testing_support::AllocationScope allocations;
    for (auto _ : state) frame();
    const auto made = static_cast<double>(allocations.count());
    state.counters["allocs_per_frame"] = made / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

engine::Routine waitsLong() {
    co_await engine::WaitForSeconds(1.0e6f);
}

engine::Routine resumesEveryFrame(int* steps) {
    while (true) {
        ++*steps;
        co_await engine::NextFrame();
    }
}

engine::Routine endsInFirstStep(int* steps) {
    ++*steps;
    co_return;
}

void frame() {
    engine::clock::beginFrame(kFrameMicros);
    engine::routines::runUpdatePhase();
    engine::routines::runSlowPhase();
    engine::routines::runEndOfFramePhase();
}

// Ended routines leave the lists at the next pass; run one now and then so the list stays small.
void compactNowAndThen(std::int64_t iteration) {
    if ((iteration & 1023) == 0) engine::scheduler().runSegment(engine::Segment::Update);
}

void freshEngine() {
    engine::routines::reset();
    engine::clock::reset();
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    freshEngine();
    for (int i = 0; i < state.range(0); ++i) engine::scheduler().start(waitsLong());
    frame();  // settle the lists
    timeFrames(state, frame);
    freshEngine();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(2000);

void BM_FrameResumingEveryRoutine(benchmark::State& state) {
    freshEngine();
    int steps = 0;
    for (int i = 0; i < state.range(0); ++i) engine::scheduler().start(resumesEveryFrame(&steps));
    frame();
    timeFrames(state, frame);
    benchmark::DoNotOptimize(steps);
    freshEngine();
}
BENCHMARK(BM_FrameResumingEveryRoutine)->Arg(2000);

// Start (first step runs inside) and kill a routine that suspends: frame allocation, listing,
// first resume and destruction.
void BM_StartAndKillRoutine(benchmark::State& state) {
    freshEngine();
    int steps = 0;
    std::int64_t iteration = 0;
    for (auto _ : state) {
        const engine::RoutineHandle handle = engine::scheduler().start(resumesEveryFrame(&steps));
        handle.kill();
        compactNowAndThen(++iteration);
    }
    benchmark::DoNotOptimize(steps);
    freshEngine();
}
BENCHMARK(BM_StartAndKillRoutine);

void BM_StartRoutineThatEndsInItsFirstStep(benchmark::State& state) {
    freshEngine();
    int steps = 0;
    std::int64_t iteration = 0;
    for (auto _ : state) {
        engine::scheduler().start(endsInFirstStep(&steps));
        compactNowAndThen(++iteration);
    }
    benchmark::DoNotOptimize(steps);
    freshEngine();
}
BENCHMARK(BM_StartRoutineThatEndsInItsFirstStep);

}  // namespace

BENCHMARK_MAIN();
