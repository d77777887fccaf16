// The bag's money push (1011) of 20 balances, 5 of them summon-scroll currencies whose tavern
// badges the currency cache switches, against a badge tree of 100 other badges plus the home's
// tavern badge and the ten scroll badges, every one on screen. "Flipping" alternates two
// pushes so every scroll badge changes each push; "Steady" repeats one push, so the checks find
// nothing to change. Reported: pushes per second and heap allocations per push (counted;
// nothing is asserted).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "items/bag/BagHandle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/C_Node.h"
#include "shell/NotiManager.h"
#include "shell/ShellStartup.h"
#include "support/AllocationCounter.h"

namespace {

constexpr const char* kScrolls[] = {"MON1006", "MON1007", "MON1008", "MON1009", "MON1010"};

void addBadge(const std::string& id, const std::string& parent) {
    engine::GameObject::create("Badge")->addComponent<C_Node>()->Init(id, parent, false);
}

void buildBadges(NotiManager& badges) {
    badges.UpdateTree("root", "");
    for (int g = 0; g < 10; ++g) {
        const std::string group = "root#group_" + std::to_string(g);
        addBadge(group, "root");
        for (int l = 0; l < 9; ++l) addBadge(group + "#item_" + std::to_string(l), group);
    }
    addBadge("tavern", "");
    for (const char* scroll : kScrolls) {
        const std::string id = std::string("tavern#") + scroll;
        if (std::string(scroll) == "MON1010") {
            addBadge(id, "tavern");
        } else {
            addBadge(id + "_1", "tavern");
            addBadge(id + "_10", "tavern");
        }
    }
}

/// 11 currencies (MON1000 .. MON1010, the scrolls at `scrollAmount`) and 9 resources.
engine::ParamObject moneyPush(std::int64_t scrollAmount) {
    engine::ParamArray money;
    for (int i = 0; i <= 10; ++i) {
        const std::string id = "MON" + std::to_string(1000 + i);
        const bool scroll = i >= 6;
        engine::ParamObject entry;
        entry.putText("mType", id);
        entry.putLong("money", scroll ? scrollAmount : 1000 + i);
        money.addObject(std::move(entry));
    }
    engine::ParamArray resources;
    for (int i = 1; i <= 9; ++i) {
        engine::ParamObject entry;
        entry.putText("rType", "RES" + std::to_string(1000 + i));
        entry.putLong("resource", 50 + i);
        resources.addObject(std::move(entry));
    }
    engine::ParamObject push;
    push.putInt("cmdid", 1011);
    push.putShort("ec", 0);
    push.putArray("cmoney", std::move(money));
    push.putArray("cresource", std::move(resources));
    return push;
}

void runPushes(benchmark::State& state, bool flipping) {
    engine::Engine::reset();
    registerShellDataHooks();
    auto* badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
    buildBadges(*badges);
    CacheManager::Moneys.Init();
    const engine::ParamObject lit = moneyPush(150);
    const engine::ParamObject cleared = moneyPush(0);
    BagHandle::onMessage(lit);
    std::int64_t allocations = 0;
    bool next = false;
    for (auto _ : state) {
        const engine::ParamObject& push = flipping && next ? lit : cleared;
        next = !next;
        const testing_support::AllocationScope scope;
        BagHandle::onMessage(flipping ? push : lit);
        allocations += scope.count();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(badges->isLit("tavern"));
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_push"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    CacheManager::Clear();
    engine::Engine::reset();
}

void BM_MoneyPushFlippingBadges(benchmark::State& state) {
    runPushes(state, true);
}
void BM_MoneyPushSteadyBadges(benchmark::State& state) {
    runPushes(state, false);
}

BENCHMARK(BM_MoneyPushFlippingBadges)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoneyPushSteadyBadges)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
