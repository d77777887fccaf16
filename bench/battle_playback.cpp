// Battle playback costs: decoding and queueing a turn packet of 500 action nodes, and one
// frame of playing such a packet back on stand-in fighters (the per-tick cost of a fight).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/PlayGame.h"
#include "battle/PlayGameTemplate.h"
#include "data/M_Character.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/ParamObject.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 20'000;
constexpr int kSkills = 100;  // each with four children: 500 nodes

std::string node(const std::string& actor, int id, const std::string& props,
                 const std::string& children = {}) {
    return R"({"actor":")" + actor + R"(","id":)" + std::to_string(id) + R"(,"props":)" + props +
           R"(,"actions":[)" + children + "]}";
}

/// A turn packet of kSkills skills, the sides taking turns, each hitting one fighter.
engine::ParamObject turnPacket() {
    std::string actions;
    for (int i = 0; i < kSkills; ++i) {
        const std::string actor = std::string(i % 2 ? "B" : "A") + std::to_string(i % 5 + 1);
        const std::string target = std::string(i % 2 ? "A" : "B") + std::to_string((i + 2) % 5 + 1);
        const std::string children = node(target, 1, "[]") + "," + node(target, 7, "[-10,false]") +
                                     "," + node(target, 2, R"(["SE003","1"])") + "," +
                                     node(actor, 8, "[5]");
        if (i) actions += ",";
        actions += node(actor, 0, R"([0,[")" + target + R"("],false,[],{}])", children);
    }
    auto packet = engine::ParamObject::fromJson(R"({"current_turn":0,"action":[)" + actions + "]}");
    return packet ? std::move(*packet) : engine::ParamObject{};
}

PlayGame::Team team(const char* side) {
    PlayGame::Team fighters;
    for (int i = 1; i <= 5; ++i) {
        auto fighter = std::make_shared<M_Character>();
        fighter->isEx = true;
        fighter->id = "bench";
        fighter->actor_id = side + std::to_string(i);
        fighter->max_hp = fighter->current_hp = 1'000'000;
        fighters.push_back(std::move(fighter));
    }
    return fighters;
}

/// A fresh engine with a playback object, a stand-in battle screen and ten stand-in fighters.
PlayGame* setUpFight() {
    engine::Engine::reset();
    FightingHooks::clear();
    FightingHooks::screenExists = [] { return true; };
    FightingHooks::isRunActions = [] { return true; };
    engine::GameObject* root = engine::GameObject::create("FightingP2");
    PlayGame* playback = buildPlayGame(*root)->getComponent<PlayGame>();
    playback->RecTeam(team("A"), team("B"));
    for (int i = 0; i < 200 && !playback->isPlay; ++i) engine::Engine::frame(kFrameMicros);
    return playback;
}

void BM_DecodeAndQueueTurnPacket(benchmark::State& state) {
    PlayGame* playback = setUpFight();
    const engine::ParamObject packet = turnPacket();
    for (auto _ : state) {
        FightingHandle::GetAction(packet, true);
        benchmark::DoNotOptimize(playback->queueActions.size());
        playback->queueActions.clear();
    }
    state.SetItemsProcessed(state.iterations() * kSkills * 5);
    FightingHooks::clear();
    engine::Engine::reset();
}
BENCHMARK(BM_DecodeAndQueueTurnPacket)->Unit(benchmark::kMicrosecond);

void BM_PlaybackTick(benchmark::State& state) {
    PlayGame* playback = setUpFight();
    const engine::ParamObject packet = turnPacket();
    const testing_support::AllocationScope allocations;
    std::size_t queued = 0;
    for (auto _ : state) {
        if (playback->queueActions.empty() && playback->isPlay) {
            state.PauseTiming();
            FightingHandle::GetAction(packet, true);
            ++queued;
            state.ResumeTiming();
        }
        engine::Engine::frame(kFrameMicros);
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    state.counters["nodes_played"] = playback->countPlay;
    state.counters["packets"] = static_cast<double>(queued);
    FightingHooks::clear();
    engine::Engine::reset();
}
BENCHMARK(BM_PlaybackTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
