// One frame of ten fighters with their bar panels, each holding two status icons with a
// damage label in flight: the steady cost of a fight's fighters between actions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle/C_Hero.h"
#include "battle/C_UIHero.h"
#include "battle/FighterTemplate.h"
#include "battle/FightingHooks.h"
#include "battle/PlayGame.h"
#include "battle/PlayGameTemplate.h"
#include "platform/core/Engine.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "shell/GameManager.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 20'000;

std::vector<C_Hero*> setUpFighters() {
    engine::Engine::reset();
    FightingHooks::clear();
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    // The fighters are a shipped kind's own template.
    engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
    FighterTemplate::registerAll();
    PlayGame* playback =
        buildPlayGame(*engine::GameObject::create("FightingP2"))->getComponent<PlayGame>();
    std::vector<C_Hero*> fighters;
    for (int i = 0; i < 10; ++i) {
        const PlayGame::Anchors& side = i < 5 ? playback->posL : playback->posR;
        engine::GameObject* object =
            engine::Instantiate(std::string(FighterTemplate::kFolder) + "/T1009",
                                side[static_cast<std::size_t>(i % 5)]->transform());
        C_Hero* view = object->getComponent<C_Hero>();
        M_Character record;
        record.actor_id = std::to_string(i);
        record.team = i < 5 ? 0 : 1;
        record.max_hp = record.current_hp = 1000;
        view->SetCharater(record, true, true);
        view->UIHero->AddEffect("SE026");
        view->UIHero->AddEffect("SE030");
        fighters.push_back(view);
    }
    engine::Engine::frame(kFrameMicros);
    return fighters;
}

void BM_FightersFrame(benchmark::State& state) {
    std::vector<C_Hero*> fighters = setUpFighters();
    for (C_Hero* view : fighters) {
        M_Prop damage;
        damage.par7d0 = -10;
        view->PushChangeHp(damage);
        view->ChangeHp();
    }
    // Let the bars reach their targets so that nothing changes any more.
    for (int i = 0; i < 10; ++i) engine::Engine::frame(kFrameMicros);
    const testing_support::AllocationScope allocations;
    for (auto _ : state) engine::Engine::frame(kFrameMicros);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    FightingHooks::clear();
    engine::Engine::reset();
}
BENCHMARK(BM_FightersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
