// One frame of the battle view as the home scene builds it (battle screen, four sage panels,
// ten fighters from the fighter template, each carrying its bar panel, the board): during
// playback with the board hidden, during playback with nothing left to play, and during a
// puzzle turn with the board laid out and the turn timer running.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleStartup.h"
#include "battle/BattleViewTemplate.h"
#include "battle/C_UIHero.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardStartup.h"
#include "data/M_Character.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/MediaContent.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;

PlayGame::Team team(const char* side) {
    PlayGame::Team fighters;
    for (int i = 1; i <= 5; ++i) {
        auto fighter = std::make_shared<M_Character>();
        fighter->isEx = true;
        fighter->id = "T1009";
        fighter->actor_id = side + std::to_string(i);
        fighter->max_hp = fighter->current_hp = 1'000'000;
        fighters.push_back(std::move(fighter));
    }
    return fighters;
}

/// A skill of every fighter in turn, each hitting one of the other side.
engine::ParamObject turnPacket() {
    std::string actions;
    for (int i = 0; i < 10; ++i) {
        const std::string actor = std::string(i % 2 ? "B" : "A") + std::to_string(i % 5 + 1);
        const std::string target = std::string(i % 2 ? "A" : "B") + std::to_string((i + 2) % 5 + 1);
        if (i) actions += ",";
        actions += R"({"actor":")" + actor + R"(","id":0,"props":[0,[")" + target +
                   R"("],false,[],{}],"actions":[{"actor":")" + target +
                   R"(","id":7,"props":[-10,false],"actions":[]}]})";
    }
    auto packet = engine::ParamObject::fromJson(R"({"current_turn":0,"action":[)" + actions + "]}");
    return packet ? std::move(*packet) : engine::ParamObject{};
}

/// The battle view with ten fighters standing and the board laid out.
FightingUI* setUpBattle() {
    engine::Engine::reset();
    FightingHooks::clear();
    // The built-in content names the fighter kinds whose templates the fighters come from.
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    registerBattleFeatures();
    registerBoardFeatures();
    engine::GameObject* root = engine::GameObject::create("FightingP2");
    BattleViewTemplate::build(*root);
    PlayGame* playback = PlayGame::instance;
    playback->RecTeam(team("A"), team("B"));
    std::vector<std::int32_t> board(42);
    for (int i = 0; i < 42; ++i) board[i] = 3 + (i / 6 + i % 6) % 2;  // a checkerboard
    FightingHooks::layOutBoard(board, PuzzleGamePlay::BoardPuzzle::ModePlay::NORMAL);
    for (int i = 0; i < 600; ++i) engine::Engine::frame(kFrameMicros);
    return FightingUI::instance;
}

void tearDown() {
    FightingHooks::clear();
    engine::Engine::reset();
}

void BM_BattleFramePlayback(benchmark::State& state) {
    FightingUI* screen = setUpBattle();
    PlayGame* playback = PlayGame::instance;
    screen->iChangePlayRPG();  // the board hides and playback runs
    const engine::ParamObject packet = turnPacket();
    for (int i = 0; i < 60; ++i) engine::Engine::frame(kFrameMicros);
    // The frames' own allocations: a packet is decoded between frames, with the timer paused.
    std::int64_t frameAllocations = 0;
    for (auto _ : state) {
        if (playback->queueActions.empty() && playback->isPlay) {
            state.PauseTiming();
            screen->isChangeTurn = false;  // keep the board hidden between packets
            FightingHandle::GetAction(packet, true);
            state.ResumeTiming();
        }
        const testing_support::AllocationScope frame;
        engine::Engine::frame(kFrameMicros);
        frameAllocations += frame.count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(frameAllocations) / static_cast<double>(state.iterations());
    tearDown();
}
BENCHMARK(BM_BattleFramePlayback)->Unit(benchmark::kMicrosecond);

// Playback with every fighter idle and nothing queued: a frame that changes nothing.
void BM_BattleFrameIdle(benchmark::State& state) {
    FightingUI* screen = setUpBattle();
    screen->iChangePlayRPG();
    for (int i = 0; i < 600; ++i) engine::Engine::frame(kFrameMicros);  // the bars settle
    std::vector<C_UIHero*> panels;
    engine::findObjectsOfType(panels);
    std::int64_t frameAllocations = 0;
    for (auto _ : state) {
        screen->isChangeTurn = false;  // the board stays hidden
        const testing_support::AllocationScope frame;
        engine::Engine::frame(kFrameMicros);
        frameAllocations += frame.count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(frameAllocations) / static_cast<double>(state.iterations());
    state.counters["bar_panels"] = static_cast<double>(panels.size());
    tearDown();
}
BENCHMARK(BM_BattleFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_BattleFramePuzzleTurn(benchmark::State& state) {
    FightingUI* screen = setUpBattle();
    screen->isUnlimitTime = false;
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        screen->Time_Play = FightingUI::Time_Default;  // the turn never times out
        engine::Engine::frame(kFrameMicros);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    state.counters["puzzle_phase"] = screen->TurnPlayPuzzle ? 1 : 0;
    tearDown();
}
BENCHMARK(BM_BattleFramePuzzleTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
