// Player-data caches: a list reply of N equipment records (every fifth with a socketed gem)
// or N gem records, read into records and added to a freshly initialised cache as the list
// handlers do. Items come in stacks of five identical gemless pieces, so the similar-record
// search runs on most adds. Reported per run: records per second and heap allocations per
// record (counted; nothing is asserted).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "items/M_Item.h"
#include "items/M_Ngoc.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kItemKinds = 40;
constexpr int kGemKinds = 27;

void fillConfiguration(GameManager& manager) {
    for (int k = 0; k < kItemKinds; ++k) {
        auto kind = std::make_shared<M_Item>();
        kind->id = "ITM" + std::to_string(1000 + k);
        kind->position = k % 8;
        for (int level = 1; level <= 20; ++level) {
            M_ItemLv atLevel;
            atLevel.level = level;
            atLevel.AttrValueById.add(1, 5.0f * static_cast<float>(level));
            atLevel.AttrValueById.add(3, 2.0f * static_cast<float>(level));
            atLevel.AttrValueById.add(13, 0.01f * static_cast<float>(level));
            kind->ExpNeedByLv.add(level, std::move(atLevel));
        }
        manager.ListItemsInfoDic.add(kind->id, kind);
        manager.ListItemLvDic.add(kind->id, kind);
    }
    for (int k = 0; k < kGemKinds; ++k) {
        auto kind = std::make_shared<M_Ngoc>();
        kind->id = "GEM" + std::to_string(1000 + k);
        kind->type = k % 9;
        for (int level = 1; level <= 5; ++level)
            kind->attrByLv[level] = {M_Attribute{0, 50.0f * static_cast<float>(level)},
                                     M_Attribute{6, 3.0f * static_cast<float>(level)}};
        manager.stoneDics.add(kind->id, kind);
    }
}

engine::ParamArray equipmentReply(int count) {
    engine::ParamArray list;
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int stack = i / 5;  // five identical pieces in a row
        engine::ParamObject entry;
        entry.putText("hash", "it" + std::to_string(100000 + i));
        entry.putText("id", "ITM" + std::to_string(1000 + stack % kItemKinds));
        entry.putInt("level", 1 + stack % 20);
        entry.putInt("count", 1);
        entry.putInt("star", 1 + stack % 9);
        entry.putInt("expW", stack % 3);
        if (i % 5 == 4) {
            engine::ParamArray gems;
            engine::ParamObject gem;
            gem.putText("hash", "sg" + std::to_string(100000 + i));
            gem.putText("id", "GEM" + std::to_string(1000 + i % kGemKinds));
            gem.putInt("level", 1 + i % 5);
            gems.addObject(std::move(gem));
            entry.putArray("list_gem", std::move(gems));
        }
        list.addObject(std::move(entry));
    }
    return list;
}

engine::ParamArray gemReply(int count) {
    engine::ParamArray list;
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::ParamObject entry;
        entry.putText("hashS", "gm" + std::to_string(100000 + i));
        entry.putText("idS", "GEM" + std::to_string(1000 + (i / 3) % kGemKinds));
        entry.putInt("levelS", 1 + (i / 3) % 5);
        entry.putInt("countS", 1);
        list.addObject(std::move(entry));
    }
    return list;
}

/// What the equipment list handler does with a reply: items with their socketed gems.
void loadEquipment(const engine::ParamArray& list) {
    CacheManager::Equips.Init();
    CacheManager::GemsEquiped.Clear();
    std::vector<std::shared_ptr<M_ItemCache>> items;
    items.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::ParamObject& entry = list.getObject(i);
        auto item = std::make_shared<M_ItemCache>();
        item->hash = entry.getText("hash");
        item->id = entry.getText("id");
        item->lv = entry.getInt("level");
        item->amount = entry.getInt("count");
        item->star = entry.getInt("star");
        item->exp = entry.getInt("expW");
        item->getPower();
        if (const engine::ParamArray* gems = entry.tryGetArray("list_gem")) {
            std::vector<std::shared_ptr<M_GemCache>> socketed;
            for (std::size_t g = 0; g < gems->size(); ++g) {
                const engine::ParamObject& gemEntry = gems->getObject(g);
                auto gem = std::make_shared<M_GemCache>();
                gem->hash = gemEntry.getText("hash");
                gem->id = gemEntry.getText("id");
                gem->level = gemEntry.getInt("level");
                gem->getPower();
                gem->itemEquip = item;
                item->ListNgoc->push_back(gem);
                item->power += gem->power;
                socketed.push_back(std::move(gem));
            }
            CacheManager::GemsEquiped.Add(socketed);
        }
        items.push_back(std::move(item));
    }
    CacheManager::Equips.Add(items);
}

void loadGems(const engine::ParamArray& list) {
    CacheManager::Gems.Init();
    std::vector<std::shared_ptr<M_GemCache>> gems;
    gems.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        gems.push_back(std::make_shared<M_GemCache>(list.getObject(i)));
    CacheManager::Gems.Add(gems);
}

template <void (*Load)(const engine::ParamArray&), engine::ParamArray (*Reply)(int)>
void runLoad(benchmark::State& state) {
    engine::Engine::reset();
    GameManager* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    fillConfiguration(*manager);
    const engine::ParamArray reply = Reply(static_cast<int>(state.range(0)));
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const testing_support::AllocationScope scope;
        Load(reply);
        allocations += scope.count();
        benchmark::ClobberMemory();
    }
    const double records = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs_per_record"] =
        static_cast<double>(allocations) / (records * static_cast<double>(state.iterations()));
    CacheManager::Clear();
    engine::Engine::reset();
}

void BM_LoadEquipmentList(benchmark::State& state) {
    runLoad<loadEquipment, equipmentReply>(state);
}
void BM_LoadGemList(benchmark::State& state) {
    runLoad<loadGems, gemReply>(state);
}

BENCHMARK(BM_LoadEquipmentList)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGemList)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
