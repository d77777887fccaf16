// The store screen built from its template: a tab answer of 20 package cards rebuilt (the
// cards destroyed and made again, each with its price, count and reward icons) and drawn, and
// a 30-tier pass page redrawn from a record (every row's icons, flags, button and badge) and
// drawn. Each iteration is the answer plus the frame that follows it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/sdk/Store.h"
#include "platform/ui/Canvas.h"
#include "shell/GameManager.h"
#include "shell/rewardPrf.h"
#include "shop/IAPManager.h"
#include "shop/IAPStoreTemplates.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_Scenes.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kCards = 20;
constexpr int kTiers = 30;

M_ItemRes item(const char* id, std::int64_t amount) {
    M_ItemRes made;
    made.id = id;
    made.amount = amount;
    return made;
}

M_IAPDungeon pass() {
    M_IAPDungeon record;
    record.IDTab = "tab43";
    record.idPacket = "prestige1";
    record.Point = 150;
    record.TimeReset = 8 * 86400;
    for (int i = 0; i < kTiers; ++i) {
        M_Achievment tier;
        tier.point = 10 * (i + 1);
        tier.listFree = {item("MON1000", 50)};
        tier.listPredium = {item("MON1001", 20), item("MON1000", 100)};
        record.listAchievment.push_back(tier);
        record.rewardFreeUnlock.push_back(record.Point >= tier.point);
        record.rewardPrediumUnlock.push_back(false);
        record.rewardFreeRecived.push_back(i < 5);
        record.rewardPrediumRecived.push_back(false);
    }
    return record;
}

IAP_Scenes* buildStore() {
    engine::Engine::reset();
    GameManager* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    manager->dicsDungeon.tryAdd("prestige1", std::make_shared<M_IAPDungeon>(pass()));
    for (int i = 0; i < kCards; ++i) {
        auto config = std::make_shared<M_IAPPackage>();
        config->id = "sky_pack_" + std::to_string(i);
        config->cost = 4.99f;
        config->listItem = {item("MON1000", 100), item("MON1001", 10)};
        manager->dicsInfoPacket.tryAdd(config->id, config);
        engine::sdk::StoreProduct product;
        product.localizedPriceString = "$4.99";
        IAPManager::Instance().dicsProducts[config->id] = product;
    }
    engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
    iap_templates::registerTemplates();
    engine::GameObject* made = engine::Instantiate("Other/Scenes/IAP");
    auto* store = made->getComponent<IAP_Scenes>();
    engine::Engine::frame(kFrameMicros);
    return store;
}

std::vector<M_IAPPackage> answer() {
    std::vector<M_IAPPackage> packages;
    for (int i = 0; i < kCards; ++i) {
        M_IAPPackage package;
        package.id = "sky_pack_" + std::to_string(i);
        package.maxBuy = 3;
        package.refresh = 86400;
        packages.push_back(package);
    }
    return packages;
}

void BM_StoreTabAnswerOf20Cards(benchmark::State& state) {
    IAP_Scenes* store = buildStore();
    store->onClickSkyMarket();
    engine::Engine::frame(kFrameMicros);
    const std::vector<M_IAPPackage> packages = answer();
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        store->OnHandlePackages(36, packages);
        engine::Engine::frame(kFrameMicros);
    }
    state.counters["allocs_per_answer"] = benchmark::Counter(
        static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    engine::Engine::reset();
}

void BM_StorePassPageOf30Tiers(benchmark::State& state) {
    IAP_Scenes* store = buildStore();
    store->onClickVoyagerofLeague();
    engine::Engine::frame(kFrameMicros);
    IAP_Dungeon* page = store->_43.get()->getComponent<IAP_Dungeon>();
    const M_IAPDungeon record = pass();
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        page->updateUI(record);
        engine::Engine::frame(kFrameMicros);
    }
    state.counters["allocs_per_draw"] = benchmark::Counter(static_cast<double>(allocations.count()),
                                                           benchmark::Counter::kAvgIterations);
    state.counters["rows"] = static_cast<double>(page->listDungeon.size());
    engine::Engine::reset();
}

}  // namespace

BENCHMARK(BM_StoreTabAnswerOf20Cards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StorePassPageOf30Tiers)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
