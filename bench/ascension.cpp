// Ascension over 100, 300 and 500 owned heroes of 40 kinds in 4 kingdoms, stars 1 to 5, with
// two or three requirements per star: the screen's listing (filterByKingdom, run on every
// tap, cards from the pool) and the smart pass (the plan over the heroes of star 1 or 3).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "heroes/Ascension.h"
#include "heroes/HeroStartup.h"
#include "heroes/M_Hero.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"

namespace {

constexpr int kKinds = 40;

M_Ascension need(const char* idType, int star, int amount) {
    return M_Ascension{.idType = idType, .starTarget = star, .amount = amount};
}

struct Setup {
    explicit Setup(int heroes) {
        engine::Engine::reset();
        engine::log::setEngineEnabled(false);
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        for (int k = 0; k < kKinds; ++k) {
            auto kind = std::make_shared<M_Hero>();
            kind->id = "T" + std::to_string(1000 + k);
            kind->kingdom = std::to_string(1 + k % 4);
            kind->maxStar = 10;
            manager->herosDic.add(kind->id, kind);
        }
        manager->ascendCondition.add(2, {need("same", 1, 1), need("diff", 1, 1)});
        manager->ascendCondition.add(3, {need("same", 2, 1), need("diff", 2, 1)});
        manager->ascendCondition.add(4,
                                     {need("same", 3, 1), need("diff", 3, 1), need("T1004", 3, 1)});
        manager->ascendCondition.add(5, {need("same", 4, 1), need("diff", 4, 2)});
        manager->ascendCondition.add(6,
                                     {need("same", 5, 1), need("diff", 5, 1), need("T1000", 5, 1)});
        CacheManager::Clear();
        CacheManager::Heros.Init();
        for (int h = 0; h < heroes; ++h) {
            auto hero = std::make_shared<M_HeroCache>();
            hero->hash = "hero" + std::to_string(100000 + h);
            hero->id = "T" + std::to_string(1000 + (h * 7) % kKinds);
            hero->star = 1 + h % 5;
            hero->level = 1 + h % 90;
            CacheManager::Heros.Update(hero);
            all.push_back(hero);
        }
    }
    ~Setup() {
        CacheManager::Clear();
        engine::Engine::reset();
        engine::log::setEngineEnabled(true);
    }
    GameManager* manager = nullptr;
    std::vector<std::shared_ptr<M_HeroCache>> all;
};

Ascension* openScreen() {
    registerCellTemplates();
    registerHeroFeatures();
    Ascension* screen = engine::Instantiate(std::string("Other/") + Ascension::kTemplate)
                            ->getComponent<Ascension>();
    screen->gameObject()->setActive(true);
    return screen;
}

void BM_AscensionListing(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)));
    Ascension* screen = openScreen();
    for (auto _ : state) {
        screen->filterByKingdom("");
        benchmark::DoNotOptimize(screen->listFilter.data());
    }
    state.counters["cards"] = static_cast<double>(screen->listFilter.size());
}

void BM_SmartAscensionPass(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)));
    Ascension* screen = openScreen();
    const auto candidates = Ascension::smartCandidates(setup.all);
    std::size_t planned = 0;
    for (auto _ : state) {
        screen->listSmart.clear();
        screen->smartAscend(candidates, false);  // the screen's pass, not shown
        planned = screen->listSmart.size();
        benchmark::DoNotOptimize(screen->listSmart.data());
    }
    state.counters["planned"] = static_cast<double>(planned);
    state.counters["candidates"] = static_cast<double>(candidates.size());
}

}  // namespace

BENCHMARK(BM_AscensionListing)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmartAscensionPass)->Arg(100)->Arg(300)->Arg(500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
