// The owned heroes: the hero list reply (16000) of 500 heroes wearing 8 items each (4,000
// items) with 2 gems each (8,000 gems), decoded by the hero handler into records, the worn-
// item index and GemsEquiped; and the stats and power of 500 heroes at level 300
// (calcStatChangeLevel + calcPower, items included). Reported per run: heap allocations
// (counted; nothing is asserted).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "data/M_ItemRes.h"
#include "data/Stat.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/M_Hero.h"
#include "items/M_Item.h"
#include "items/M_Ngoc.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/GameManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kHeroes = 500;
constexpr int kSlots = 8;
constexpr int kGemsPerItem = 2;
constexpr int kHeroKinds = 50;
constexpr int kMaxLevel = 300;

void fillConfiguration(GameManager& manager) {
    for (int k = 0; k < kHeroKinds; ++k) {
        auto kind = std::make_shared<M_Hero>();
        kind->id = "T" + std::to_string(1000 + k);
        kind->star = 1 + k % 3;
        kind->maxStar = 10;
        kind->health = 1000.0f + static_cast<float>(k);
        kind->strength = 80.0f;
        kind->intelligence = 60.0f;
        kind->armor = 30.0f;
        kind->crit = 0.05f;
        kind->healthStatGrowByLevel = 0.08f;
        kind->strengthStatGrowByLevel = 0.05f;
        kind->armorStatGrowByLevel = 0.03f;
        kind->healthStatGrowByStar = 0.4f;
        kind->strengthStatGrowByStar = 0.3f;
        manager.herosDic.add(kind->id, kind);
    }
    for (int level = 1; level <= kMaxLevel; ++level) {
        M_ItemRes cost;
        cost.id = level % 20 == 0 ? "MON1003" : "MON1001";  // a breakthrough every 20 levels
        cost.amount = level;
        manager.heroLvUpConfig.add(std::to_string(level), std::vector<M_ItemRes>{cost});
    }
    manager.HeroBreakthroughtStat = {5, 5, 10, 10, 15};
    Stat::levelUpTableChanged();
    for (int slot = 0; slot < kSlots; ++slot) {
        auto kind = std::make_shared<M_Item>();
        kind->id = "ITM" + std::to_string(slot);
        kind->position = slot;
        for (int level = 1; level <= 20; ++level) {
            M_ItemLv atLevel;
            atLevel.level = level;
            atLevel.AttrValueById.add(1, 5.0f * static_cast<float>(level));
            atLevel.AttrValueById.add(13, 0.01f * static_cast<float>(level));
            kind->ExpNeedByLv.add(level, std::move(atLevel));
        }
        manager.ListItemsInfoDic.add(kind->id, kind);
        manager.ListItemLvDic.add(kind->id, kind);
    }
    auto gemKind = std::make_shared<M_Ngoc>();
    gemKind->id = "GEM1";
    for (int level = 1; level <= 5; ++level)
        gemKind->attrByLv[level] = {M_Attribute{0, 50.0f * static_cast<float>(level)}};
    manager.stoneDics.add(gemKind->id, gemKind);
}

engine::ParamObject heroListReply() {
    engine::ParamArray heroes;
    heroes.reserve(kHeroes);
    for (int h = 0; h < kHeroes; ++h) {
        engine::ParamObject hero;
        hero.putText("id", "T" + std::to_string(1000 + h % kHeroKinds));
        hero.putShort("star", static_cast<std::int16_t>(1 + h % 6));
        hero.putShort("level", static_cast<std::int16_t>(1 + h % 200));
        hero.putText("hashHero", "hero" + std::to_string(100000 + h));
        hero.putBool("blessing", h % 50 == 0);
        engine::ParamArray equipment;
        for (int slot = 0; slot < kSlots; ++slot) {
            engine::ParamObject item;
            const int i = h * kSlots + slot;
            item.putText("hash", "item" + std::to_string(100000 + i));
            item.putText("id", "ITM" + std::to_string(slot));
            item.putInt("star", 1 + i % 5);
            item.putInt("level", 1 + i % 20);
            item.putInt("exp", 0);
            engine::ParamArray stones;
            for (int g = 0; g < kGemsPerItem; ++g) {
                engine::ParamObject stone;
                stone.putText("hash", "gem" + std::to_string(100000 + i * kGemsPerItem + g));
                stone.putText("id", "GEM1");
                stone.putInt("level", 1 + g);
                stones.addObject(std::move(stone));
            }
            item.putArray("stone", std::move(stones));
            equipment.addObject(std::move(item));
        }
        hero.putArray("equipment", std::move(equipment));
        engine::ParamArray skills;
        engine::ParamObject skill;
        skill.putText("id", "S1");
        skill.putInt("level", 3);
        skills.addObject(std::move(skill));
        hero.putArray("skills", std::move(skills));
        heroes.addObject(std::move(hero));
    }
    engine::ParamObject reply;
    reply.putInt("cmdid", 16000);
    reply.putShort("ec", 0);
    reply.putArray("listHero", std::move(heroes));
    reply.putByte("count", 2);
    reply.putShort("maxBagHero", 600);
    return reply;
}

struct Setup {
    Setup() {
        engine::Engine::reset();
        engine::log::setEngineEnabled(false);
        // The reply stores two settings: keep their store out of the working folder.
        engine::storage::setDataFolder(std::filesystem::temp_directory_path() /
                                       "quorlith-bench-hero-list");
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        fillConfiguration(*manager);
        CacheManager::Clear();
    }
    ~Setup() {
        CacheManager::Clear();
        engine::Engine::reset();
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
        engine::log::setEngineEnabled(true);
    }
    GameManager* manager = nullptr;
};

void BM_HeroListDecode(benchmark::State& state) {
    const Setup setup;
    const engine::ParamObject reply = heroListReply();
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const testing_support::AllocationScope scope;
        HandleHeroInfo::onMessage(reply);
        allocations += scope.count();
        benchmark::ClobberMemory();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["heroes"] = static_cast<double>(CacheManager::Heros.Dict()->size());
    state.counters["worn_items"] = static_cast<double>(CacheManager::Heros.equips.size());
    state.counters["gems_equiped"] = static_cast<double>(CacheManager::GemsEquiped.Dict()->size());
    state.counters["allocs_per_run"] = static_cast<double>(allocations) / runs;
    state.counters["allocs_per_item"] =
        static_cast<double>(allocations) / (runs * kHeroes * kSlots);
}

void BM_HeroStatsAndPowerAtLevel300(benchmark::State& state) {
    const Setup setup;
    HandleHeroInfo::onMessage(heroListReply());
    std::vector<std::shared_ptr<M_HeroCache>> heroes;
    CacheManager::Heros.Dict()->forEach([&](const std::string&, const auto& hero) {
        hero->level = kMaxLevel;
        heroes.push_back(hero);
        return true;
    });
    std::int64_t allocations = 0;
    std::int64_t total = 0;
    for (auto _ : state) {
        const testing_support::AllocationScope scope;
        for (const auto& hero : heroes) {
            hero->calcPower();  // calcStatChangeLevel, then the hero's and its items' power
            total += hero->power;
        }
        allocations += scope.count();
        benchmark::DoNotOptimize(total);
    }
    state.counters["heroes"] = static_cast<double>(heroes.size());
    state.counters["allocs_per_run"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_HeroListDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeroStatsAndPowerAtLevel300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
