// Player-data caches: a list reply of N equipment records (every fifth with a socketed gem)
// or N gem records, handled by the bag's reply handler (BagHandle), which reads the records
// and adds them to a freshly initialised cache. Items come in stacks of five identical gemless
// pieces, so the similar-record search runs on most adds. Reported per run: records per second and
// heap allocations per record (counted; nothing is asserted).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "connection/CmdDefine.h"
#include "data/CacheManager.h"
#include "items/M_Item.h"
#include "items/M_Ngoc.h"
#include "items/bag/BagHandle.h"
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

engine::ParamArray equipmentList(int count) {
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

engine::ParamArray gemList(int count) {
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

/// A list reply as the server sends it: "cmdid", "ec" and the list under its key.
engine::ParamObject listReply(std::int32_t cmdid, const char* key, engine::ParamArray list) {
    engine::ParamObject reply;
    reply.putInt("cmdid", cmdid);
    reply.putShort("ec", 0);
    reply.putArray(key, std::move(list));
    return reply;
}

engine::ParamObject equipmentReply(int count) {
    return listReply(CmdDefine::GET_LIST_ITEMS_IN_BAG, "list", equipmentList(count));
}

engine::ParamObject gemReply(int count) {
    return listReply(CmdDefine::GETLISTGEMINBAG, "listS", gemList(count));
}

/// The bag's own handler, as the dispatcher calls it.
void loadReply(const engine::ParamObject& reply) {
    BagHandle::onMessage(reply);
}

template <engine::ParamObject (*Reply)(int)>
void runLoad(benchmark::State& state) {
    engine::Engine::reset();
    GameManager* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    fillConfiguration(*manager);
    const engine::ParamObject reply = Reply(static_cast<int>(state.range(0)));
    std::int64_t allocations = 0;
    for (auto _ : state) {
        // The socketed-gem cache is not emptied by the reply: start each run from an empty one.
        state.PauseTiming();
        CacheManager::GemsEquiped.Init();
        state.ResumeTiming();
        const testing_support::AllocationScope scope;
        loadReply(reply);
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
    runLoad<equipmentReply>(state);
}
void BM_LoadGemList(benchmark::State& state) {
    runLoad<gemReply>(state);
}

BENCHMARK(BM_LoadEquipmentList)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGemList)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
