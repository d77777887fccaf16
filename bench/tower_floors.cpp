// The Tower of Time's floor rebuild: a climbed tower of 500 floors (500 rows) and floor 10 of
// 500 (13 rows with enemy badges), timed per rebuild with the objects each makes, then the
// allocations per idle frame once the rows are laid out.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/QuickFunction.h"
#include "heroes/HeroCirclePref.h"
#include "modes/tower/TowerOfTime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "shell/CellTemplates.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kFloors = 500;
constexpr int kIdleFrames = 50;

OrderedDict<std::int16_t, TowerFloor> towerOf(int floors) {
    OrderedDict<std::int16_t, TowerFloor> config;
    for (int k = 1; k <= floors; ++k) {
        TowerFloor floor;
        for (int i = 0; i < 3; ++i) {
            M_Character& enemy = floor.enemies.emplace_back();
            enemy.id = "T1009";
            enemy.level = k;
        }
        M_ItemRes& gold = floor.rewards.emplace_back();
        gold.id = "MON1001";
        gold.amount = 100 * k;
        floor.terrain = "MAP_FOREST";
        config.add(static_cast<std::int16_t>(k), std::move(floor));
    }
    return config;
}

TowerOfTime* showTower() {
    engine::Engine::reset();
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    registerCellTemplates();
    engine::Templates::add(HeroCirclePref::kTemplate, &HeroCirclePref::build);
    TowerOfTime::registerTemplates();
    engine::GameObject* root =
        engine::Instantiate(QuickFunction::getObject(TowerOfTime::kTemplate));
    root->setActive(true);
    engine::Engine::frame(kFrameMicros);  // Start: the configuration and the first request
    auto* tower = root->getComponent<TowerOfTime>();
    tower->dicsTowerConfig = towerOf(kFloors);
    return tower;
}

int objectsUnder(const engine::Transform& parent) {
    int count = 0;
    for (const engine::Transform* child : parent.children())
        if (!child->gameObject()->isDestroyFlagged()) count += 1 + objectsUnder(*child);
    return count;
}

void rebuild(benchmark::State& state, std::int16_t floor) {
    TowerOfTime* tower = showTower();
    std::int64_t objects = 0;
    std::int64_t rebuilds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tower->myFloor = 0;
        engine::Engine::frame(kFrameMicros);  // the old rows go
        state.ResumeTiming();
        tower->handleGetLoadScene(floor);
        state.PauseTiming();
        objects += objectsUnder(*tower->floorParent.get());
        ++rebuilds;
        state.ResumeTiming();
    }
    // The rows laid out (and the delayed line-up done), then idle frames.
    for (int i = 0; i < 30; ++i) engine::Engine::frame(kFrameMicros);
    const testing_support::AllocationScope counted;
    for (int i = 0; i < kIdleFrames; ++i) engine::Engine::frame(kFrameMicros);
    // Read before the counters below are written: their map nodes and names allocate.
    const std::int64_t idleAllocations = counted.count();
    state.counters["rows"] = static_cast<double>(tower->lstFloorObj.size());
    state.counters["objects_per_rebuild"] =
        static_cast<double>(objects) / static_cast<double>(rebuilds > 0 ? rebuilds : 1);
    state.counters["idle_allocs_per_frame"] =
        static_cast<double>(idleAllocations) / static_cast<double>(kIdleFrames);
    engine::Engine::reset();
}

void BM_TowerRebuildClimbed500(benchmark::State& state) {
    rebuild(state, kFloors + 1);
}
BENCHMARK(BM_TowerRebuildClimbed500)->Unit(benchmark::kMillisecond);

void BM_TowerRebuildFloor10(benchmark::State& state) {
    rebuild(state, 10);
}
BENCHMARK(BM_TowerRebuildFloor10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
