// The enhancement box's auto-pick over one 999-unit hammer stack (10 exp a unit) on an item
// whose level needs 1,000,000, so every unit is tapped and every tap previews (the level walk
// and the bar; the level stays). Then one preview that reaches a new level each time (the
// power of a copy, the grade and the stat rows too), over 1,000 levels of 10. The stack is
// offered again outside the timing. Nothing is asserted.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "heroes/HeroStartup.h"
#include "items/ItemSpecial.h"
#include "items/ItemsStartup.h"
#include "items/M_Item.h"
#include "items/M_ItemSpecial.h"
#include "items/equipment/UpgradeItemBox.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"

namespace {

constexpr std::int64_t kFrameMicros = 20'000;
constexpr int kStack = 999;

struct Setup {
    Setup(int needPerLevel, int levels) {
        engine::Engine::reset();
        engine::log::setEngineEnabled(false);
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        registerCellTemplates();
        registerHeroFeatures();
        registerItemsFeatures();
        auto kind = std::make_shared<M_Item>();
        kind->id = "ARMOR";
        kind->maxLv = levels - 1;
        for (int level = 0; level < levels; ++level) {
            M_ItemLv atLevel;
            atLevel.level = level;
            atLevel.expNeed = needPerLevel;
            for (int attr = 0; attr < 6; ++attr)
                atLevel.AttrValueById.add(attr, static_cast<float>(10 * (level + 1) + attr));
            kind->ExpNeedByLv.add(level, std::move(atLevel));
        }
        manager->ListItemsInfoDic.add(kind->id, kind);
        manager->ListItemLvDic.add(kind->id, kind);
        auto hammerKind = std::make_shared<M_ItemSpecial>();
        hammerKind->id = "RES1";
        hammerKind->expFis = 10;
        manager->ConfigItemSpecialDic.add(hammerKind->id, hammerKind);
        hammer.id = "RES1";
        hammer.amount = kStack;

        CacheManager::Clear();
        box = engine::Instantiate(UpgradeItemBox::kTemplate)->getComponent<UpgradeItemBox>();
        box->gameObject()->setActive(true);  // no item panel: the box waits for its target
        target = std::make_shared<M_ItemCache>();
        target->hash = "armor";
        target->id = "ARMOR";
        target->lv = 2;
        target->star = 2;
        target->calcPower();
        box->target = target;
        offer();
    }
    ~Setup() {
        CacheManager::Clear();
        engine::Engine::reset();
        engine::log::setEngineEnabled(true);
    }
    /// The stack offered anew, nothing picked.
    void offer() {
        box->setData(0, {}, {hammer});
        engine::Engine::frame(kFrameMicros);
    }

    GameManager* manager = nullptr;
    UpgradeItemBox* box = nullptr;
    std::shared_ptr<M_ItemCache> target;
    M_ItemSpecial hammer;
};

void BM_AutoSelectHammerStack(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        setup.box->autoSelect();
        state.PauseTiming();
        benchmark::DoNotOptimize(setup.box->currentItemExp);
        setup.offer();
        state.ResumeTiming();
    }
    state.counters["taps"] = kStack;
    state.counters["per_tap"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kStack,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PreviewOfANewLevel(benchmark::State& state) {
    Setup setup(10, 1'000);
    std::int32_t total = 0;
    for (auto _ : state) {
        total = (total + 10) % 9'000;
        setup.box->updateProgress(total);
    }
}

BENCHMARK(BM_AutoSelectHammerStack)->Args({1'000'000, 10})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewOfANewLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
