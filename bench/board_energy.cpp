// The frames after a five-element move: every element sends five orbs (four to its hero, one
// to the sage side), about 35 pooled orbs fly at once, and the mana routines of the five
// elements wait and pay. A new move is started, outside the timing, once every orb is home.
// A warm-up move fills the pools first, so the measured moves only reuse orbs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/C_HeroStandIn.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "support/AllocationCounter.h"

namespace {

using namespace PuzzleGamePlay;

constexpr std::int64_t kFrameMicros = 16'667;
constexpr PuzzleType kElements[] = {PuzzleType::FIRE, PuzzleType::FOREST, PuzzleType::ICE,
                                    PuzzleType::LIGHTING, PuzzleType::GROUND};
constexpr int kOrbsPerElement = 5;

void addFighter(PlayGame& battle, const std::string& id, const std::string& group, float x) {
    engine::GameObject* object = engine::GameObject::create(id);
    auto* hero = object->addComponent<C_HeroStandIn>();
    hero->record.actor_id = id;
    hero->record.max_ep = 1 << 30;
    battle.Objs[id] = hero;
    battle.dicElmHero[group].emplace_back(id, x, 8.0f, 0.0f);
}

int orbsBuilt(const BoardPuzzleController& board) {
    int built = 0;
    for (const Pooling<C_EFE>* pool :
         {&board.POFires, &board.POForest, &board.POIce, &board.POLight, &board.POGround})
        built += pool->Count() + static_cast<int>(pool->unUse().size());
    return built;
}

int orbsInUse(const BoardPuzzleController& board) {
    return board.POFires.Count() + board.POForest.Count() + board.POIce.Count() +
           board.POLight.Count() + board.POGround.Count();
}

void BM_FiveElementMoveFrame(benchmark::State& state) {
    engine::Engine::reset();
    BoardTemplates::registerAll();
    engine::GameObject::create("FightingUI")->addComponent<FightingUI>();
    engine::GameObject* battleObject = engine::GameObject::create("PlayGame");
    PlayGame& battle = *battleObject->addComponent<PlayGame>();
    const char* groups[] = {"0E401", "0E403", "0E402", "0E405", "0E404"};
    for (int i = 0; i < 5; ++i) addFighter(battle, "hero" + std::to_string(i), groups[i], i * 1.5f);
    addFighter(battle, "sage", "0Magic", 2.0f);
    addFighter(battle, "celestial", "0Magic", 4.0f);
    battle.dicElmHero["0ActiveSkill"].emplace_back("skills", 6.0f, 9.0f, 0.0f);

    BoardPuzzle rules(5);
    engine::GameObject* root = engine::GameObject::create("Board");
    auto* board = root->addComponent<BoardPuzzleController>();
    board->setRules(rules);
    board->POFires.Set(board->FX_Bui_FIRE, root->transform());
    board->POForest.Set(board->FX_Bui_FOREST, root->transform());
    board->POIce.Set(board->FX_Bui_ICE, root->transform());
    board->POLight.Set(board->FX_Bui_LIGHTNING, root->transform());
    board->POGround.Set(board->FX_Bui_GROUND, root->transform());
    engine::GameObject* gem = engine::GameObject::create("Dot (3,3)");
    gem->transform()->setParent(root->transform(), false);

    bool launched = false;  // an orb of the move has left; the later ones leave before it is home
    const auto startMove = [&] {
        const testing_support::AllocationScope setup;
        board->ResetNewTurn();
        board->Speed_Board = 2.0f;
        for (const PuzzleType element : kElements) {
            for (int i = 0; i < kOrbsPerElement; ++i)
                engine::scheduler().start(board->MEC_MoveBuiToHero(element, 1, gem, 3));
            engine::scheduler().start(board->ChangeManaToHero(element, kOrbsPerElement, 0.5f, -1));
        }
        launched = false;
        return setup.count();
    };
    const auto moveDone = [&] { return launched && orbsInUse(*board) == 0; };
    const auto frame = [&] {
        engine::Engine::frame(kFrameMicros);
        if (orbsInUse(*board) > 0) launched = true;
    };
    // Warm-up: the first moves build the orbs (as many as ever fly at once).
    for (int warm = 0; warm < 5; ++warm) {
        startMove();
        for (int i = 0; i < 600 && !moveDone(); ++i) frame();
    }

    const int warmOrbs = orbsBuilt(*board);
    std::int64_t moves = 0;
    std::int64_t setupAllocations = 0;
    std::int64_t peakOrbs = 0;
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        if (moveDone()) {
            state.PauseTiming();
            setupAllocations += startMove();
            ++moves;
            state.ResumeTiming();
        }
        frame();
        peakOrbs = std::max<std::int64_t>(peakOrbs, orbsInUse(*board));
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count() - setupAllocations) /
        static_cast<double>(state.iterations());
    state.counters["peak_orbs"] = static_cast<double>(peakOrbs);
    // Orbs built after the warm-up: 0 when every orb is reused.
    state.counters["orbs_built"] = static_cast<double>(orbsBuilt(*board) - warmOrbs);
    // What one launch of a reused orb allocates (the flight routine the orb starts).
    for (int i = 0; i < 600 && orbsInUse(*board) > 0; ++i) frame();
    {
        const testing_support::AllocationScope launch;
        board->InitFx_Bui(PuzzleType::FIRE, {}, {1.0f, 1.0f, 0.0f}, -1.0f);
        state.counters["allocs_per_orb_launch"] = static_cast<double>(launch.count());
    }
    state.counters["moves"] = static_cast<double>(moves);
    engine::Engine::reset();
}
BENCHMARK(BM_FiveElementMoveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
