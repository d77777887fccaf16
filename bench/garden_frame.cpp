// The blessing garden with 80 cooling cells counting down: the time per frame, and the
// allocations per frame while no shown second changes (a cell rewrites its countdown only
// when the whole second it shows changed).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/QuickFunction.h"
#include "modes/blessing/ItemAddHero.h"
#include "modes/blessing/MirageHandle.h"
#include "modes/blessing/MirageUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "shell/CellTemplates.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kFrames = 50;  // 0.83 s: within one shown second from x.9 s
constexpr float kStartSeconds = 5000.9f;

MirageUI* showGarden() {
    engine::Engine::reset();
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    registerCellTemplates();
    MirageUI::registerTemplates();
    engine::GameObject* root = engine::Instantiate(QuickFunction::getObject(MirageUI::kTemplate));
    root->setActive(true);
    auto* screen = root->getComponent<MirageUI>();
    MirageGardenData garden;
    garden.maxBagHero = garden.currentBagHero = MirageUI::sizeMaxBag;
    for (std::int16_t i = 0; i < MirageUI::sizeMaxBag; ++i) {
        M_ItemBlessing slot;
        slot.position = i;
        slot.time = 6000;
        garden.slots.push_back(slot);
    }
    screen->SetDataGuiScene(garden);
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);  // layout settles
    return screen;
}

void BM_GardenFrameCoolingCells(benchmark::State& state) {
    MirageUI* screen = showGarden();
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& cell : screen->lstBlessingUI) cell.get()->clock = kStartSeconds;
        engine::Engine::frame(kFrameMicros);  // each cell shows second 5000 again
        state.ResumeTiming();
        const testing_support::AllocationScope counted;
        for (int i = 0; i < kFrames; ++i) engine::Engine::frame(kFrameMicros);
        allocations += counted.count();
        frames += kFrames;
    }
    state.counters["cooling_cells"] = static_cast<double>(screen->lstBlessingUI.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::reset();
}
BENCHMARK(BM_GardenFrameCoolingCells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
