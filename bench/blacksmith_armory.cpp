// The armory over a bag of 200, 1,000 and 5,000 equipment stacks (stars 1 to 5, 1 to 7 units
// each): the bag panel's list build (copy of the cache, sort by star, pooled tiles built in
// segments), the smart craft's planning with gold for everything, and the planning with its
// rows drawn (rows from the pool).
// The tiles' sprites are defined, as a device with the art holds them. Nothing is asserted;
// frames run outside the timing so waiting row routines end.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/CacheManager.h"
#include "data/M_ItemRes.h"
#include "data/QuickFunction.h"
#include "items/ItemsStartup.h"
#include "items/M_Item.h"
#include "items/blacksmith/BlacksmithArmory.h"
#include "items/blacksmith/C_BagArmory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/SpriteCatalog.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shop/M_MoneyCache.h"

namespace {

constexpr std::int64_t kFrameMicros = 20'000;
constexpr int kKinds = 25;

struct Setup {
    explicit Setup(int bagStacks) : stacks(bagStacks) {
        engine::Engine::reset();
        engine::log::setEngineEnabled(false);
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        registerCellTemplates();
        registerItemsFeatures();
        for (int star = 1; star <= 5; ++star) {
            M_ItemRes price;
            price.id = "MON1001";
            price.amount = 1000 * star;
            manager->payItemDict.add(star, {price});
        }
        for (int star = 1; star <= 6; ++star) {
            engine::SpriteCatalog::define("Sprites/BorderItem/bg_item_" + std::to_string(star),
                                          {.width = 160, .height = 160, .alpha = {}});
            engine::SpriteCatalog::define("Sprites/BgItem/bg" + std::to_string(star),
                                          {.width = 160, .height = 160, .alpha = {}});
        }
        for (int k = 0; k < kKinds; ++k) {
            engine::SpriteCatalog::define("Sprites/Item/EQ" + std::to_string(k),
                                          {.width = 128, .height = 128, .alpha = {}});
            auto kind = std::make_shared<M_Item>();
            kind->id = "EQ" + std::to_string(k);
            kind->star = 1 + k % 5;
            manager->ListItemsInfoDic.add(kind->id, kind);
        }
        CacheManager::Clear();
        CacheManager::Moneys.Init();
        auto gold = std::make_shared<M_MoneyCache>();
        gold->id = "MON1001";
        gold->amount = 1'000'000'000'000;
        CacheManager::Moneys.Add(gold);
        CacheManager::Equips.Init();
        for (int i = 0; i < stacks; ++i) {
            auto item = std::make_shared<M_ItemCache>();
            item->hash = "item" + std::to_string(100000 + i);
            item->id = "EQ" + std::to_string(i % kKinds);
            item->star = 1 + (i * 7) % 5;
            item->lv = 1 + i % 9;  // distinct levels keep most stacks apart
            item->exp = i;
            item->amount = 1 + i % 7;
            CacheManager::Equips.Add(item);
        }
        armory = engine::Instantiate(QuickFunction::getObject(BlacksmithArmory::kTemplate))
                     ->getComponent<BlacksmithArmory>();
        armory->gameObject()->setActive(true);
    }
    ~Setup() {
        CacheManager::Clear();
        engine::Engine::reset();
        engine::SpriteCatalog::clear();
        engine::log::setEngineEnabled(true);
    }
    int stacks = 0;
    GameManager* manager = nullptr;
    BlacksmithArmory* armory = nullptr;
};

// One bag at a time (a setup resets the engine); the benchmarks of one size share it.
std::unique_ptr<Setup> current;

Setup& setupFor(int stacks) {
    if (!current || current->stacks != stacks) {
        current.reset();
        current = std::make_unique<Setup>(stacks);
    }
    return *current;
}

void BM_ArmoryListBuild(benchmark::State& state) {
    const Setup& setup = setupFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        setup.armory->ReceiveListItem();
        state.PauseTiming();
        engine::Engine::frame(kFrameMicros);
        state.ResumeTiming();
    }
    state.counters["tiles"] = static_cast<double>(C_BagArmory::instance->PO.Count());
}

void BM_ArmorySmartPlan(benchmark::State& state) {
    const Setup& setup = setupFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto rows = setup.armory->planSmartCraft();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(setup.armory->listItemSC.size());
}

void BM_ArmorySmartCraftWithRows(benchmark::State& state) {
    const Setup& setup = setupFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        setup.armory->SmartCrafting();
        state.PauseTiming();
        engine::Engine::frame(kFrameMicros);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(setup.armory->listItemSC.size());
}

// Grouped by size, so each bag is built once.
BENCHMARK(BM_ArmoryListBuild)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmorySmartPlan)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArmorySmartCraftWithRows)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmoryListBuild)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmorySmartPlan)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArmorySmartCraftWithRows)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmoryListBuild)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArmorySmartPlan)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArmorySmartCraftWithRows)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

// Its own main: the last bag goes before the program's statics do.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    current.reset();
    return 0;
}
