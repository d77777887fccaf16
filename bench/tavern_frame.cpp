// The summoning tavern: a ten-summon of legendary cards opened all at once (every card's flip
// sequence waiting on the routine scheduler), the time per frame and the routines pending;
// and the kingdom popup with 10 boxes counting down, the allocations per frame while no shown
// second changes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "data/ServerRequests.h"
#include "heroes/HeroStartup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Text.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shop/BannerPrf.h"
#include "shop/ChangeKingdomPopup.h"
#include "shop/KingdomBox.h"
#include "shop/SummonScene.h"
#include "shop/TavernScene.h"
#include "shop/TavernTemplates.h"
#include "support/AllocationCounter.h"
#include "support/game/ServerDoors.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kFrames = 30;  // 0.5 s: the legendary cards' first step waits 1 s

TavernScene* showTavern(int kingdoms) {
    engine::Engine::reset();
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    testing_support::replaceDoor([](const std::string&, const engine::ParamObject&) {});
    auto* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    CacheManager::Heros.Init();
    CacheManager::Moneys.Init();
    auto legend = std::make_shared<M_Hero>();
    legend->id = "L3";
    legend->star = 3;
    manager->herosDic.add("L3", legend);
    CacheManager::Heros.AddId({"L3"});  // owned: no presentation interrupts the frames
    auto banner = std::make_shared<M_Banner>();
    banner->id = "0";
    manager->listBanner.push_back(banner);
    manager->BannerDic.add("0", banner);
    for (int i = 0; i < kingdoms; ++i) {
        auto kingdom = std::make_shared<M_Kingdom>(std::to_string(i), "K" + std::to_string(i));
        kingdom->costChange.add("MON1000", 800);
        manager->kingdoms.push_back(kingdom);
    }
    registerCellTemplates();
    registerHeroFeatures();
    registerTavernTemplates();
    engine::GameObject* root = engine::Instantiate(std::string("Other/") + TavernScene::kTemplate);
    root->setActive(true);
    auto* tavern = root->getComponent<TavernScene>();
    tavern->setData(0, "CH1", "0", "1", "401", "402", 3600);
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);  // layout settles
    return tavern;
}

void BM_TenSummonOpenedAll(benchmark::State& state) {
    TavernScene* tavern = showTavern(0);
    tavern->m_Banner = tavern->cards().front()->m_Banner;
    tavern->m_Banner->SMtype = 10;
    tavern->openSummonScene();
    SummonScene* reveal = tavern->summonScene.get();
    const std::vector<std::string> ids(10, "L3");
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    std::size_t pending = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tavern->Summon(ids, 0);
        reveal->onEndAnim();
        reveal->Open();
        pending = engine::scheduler().count();
        state.ResumeTiming();
        const testing_support::AllocationScope counted;
        for (int i = 0; i < kFrames; ++i) engine::Engine::frame(kFrameMicros);
        allocations += counted.count();
        frames += kFrames;
    }
    state.counters["pending_routines"] = static_cast<double>(pending);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::reset();
}
BENCHMARK(BM_TenSummonOpenedAll)->Unit(benchmark::kMicrosecond);

void BM_KingdomPopupTenBoxes(benchmark::State& state) {
    TavernScene* tavern = showTavern(10);
    tavern->ChangeKingdomPopup();
    engine::Engine::frame(kFrameMicros);
    std::vector<KingdomBox*> boxes;
    for (engine::Transform* child : tavern->changeKingdom->content->transform()->children())
        if (auto* box = child->gameObject()->getComponent<KingdomBox>()) boxes.push_back(box);
    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (KingdomBox* box : boxes) box->timeLeft = 3000.9;
        engine::Engine::frame(kFrameMicros);  // each box shows second 3000 again
        state.ResumeTiming();
        const testing_support::AllocationScope counted;
        for (int i = 0; i < kFrames; ++i) engine::Engine::frame(kFrameMicros);
        allocations += counted.count();
        frames += kFrames;
    }
    state.counters["boxes"] = static_cast<double>(boxes.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::reset();
}
BENCHMARK(BM_KingdomPopupTenBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
