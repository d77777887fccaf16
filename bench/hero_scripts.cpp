// One skill animation from Play to idle: kind T1009's ultimate (dark screen, dash to the
// targets' centre, hit on five targets, return) played 1,000 times on the virtual clock, with
// the CPU and the allocations per play, and the allocations of the first and last 100 plays.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/C_HeroStandIn.h"
#include "battle/PlayGame.h"
#include "battle/PlayGameTemplate.h"
#include "battle/animations/C_HeroScript.h"
#include "battle/animations/SkillScriptRows.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/MediaContent.h"
#include "shell/GameManager.h"
#include "support/AllocationCounter.h"

namespace {

// Microseconds of virtual time per frame, about a sixtieth of a second.
constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kPlays = 1000;
// Must not exceed kPlays: both window counters divide by this number, whatever the number of plays
// that fell into the window.
constexpr int kWindow = 100;

// Builds two nested objects: the outer one carries the position on the field, while the inner one,
// which holds the component, keeps a local position of zero. The benchmark's loop relies on this,
// because a body back at local zero is a body back in its slot.
C_HeroStandIn* standIn(const char* name, int team, engine::Vec3 at) {
    engine::GameObject* slot = engine::GameObject::create(name);
    slot->transform()->setPosition(at);
    engine::GameObject* body = engine::GameObject::create(name);
    body->transform()->setParent(slot->transform(), false);
    auto* view = body->addComponent<C_HeroStandIn>();
    view->record.actor_id = name;
    view->record.team = team;
    return view;
}

void BM_T1009UltimateOnFiveTargets(benchmark::State& state) {
    engine::Engine::reset();
    engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
    SkillScriptRows::reset();
    engine::GameObject::create("GameManager")->addComponent<GameManager>()->myTimeScale = 1.75f;
    PlayGame* playback =
        buildPlayGame(*engine::GameObject::create("FightingP2"))->getComponent<PlayGame>();
    C_HeroStandIn* attacker = standIn("A", 0, {-4, 0, 0});
    auto* script = attacker->gameObject()->addComponent<C_HeroScript>();
    ScriptSettings settings;
    settings.kind = "T1009";
    settings.floats["timeAn5"] = 1.6f;
    script->setUp(settings);
    // The y values run -2.4, -1.2, 0, 1.2, 2.4 at x = 4, so the targets' centre is (4, 0, 0),
    // opposite the attacker at x = -4.
    for (int i = 0; i < 5; ++i)
        playback->targets.push_back(standIn("T", 1, {4, 1.2f * static_cast<float>(i - 2), 0}));
    engine::Transform* body = attacker->transform();

    std::int64_t allocations = 0, firstWindow = 0, lastWindow = 0;
    int plays = 0;
    for (auto _ : state) {
        // Opened before Play so that the count takes in the start of the skill as well as its
        // frames.
        const testing_support::AllocationScope scope;
        script->Play(5);
        // At least one frame runs per play. The loop ends only when IsPlay() returns true and the
        // body's local position equals zero exactly, so a return that stopped slightly off would
        // keep it running.
        do {
            engine::Engine::frame(kFrameMicros);
        } while (!script->IsPlay() || body->localPosition() != engine::Vec3{});
        playback->Beaten = 0;
        const std::int64_t made = scope.count();
        allocations += made;
        // Plays count from 0, so the windows are 0 to 99 and 900 to 999.
        if (plays < kWindow) firstWindow += made;
        if (plays >= kPlays - kWindow) lastWindow += made;
        ++plays;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["allocs_per_play"] = static_cast<double>(allocations) / runs;
    state.counters["allocs_per_play_first_100"] = static_cast<double>(firstWindow) / kWindow;
    state.counters["allocs_per_play_last_100"] = static_cast<double>(lastWindow) / kWindow;
    SkillScriptRows::reset();
    engine::Engine::reset();
    engine::media::setContentFolder("content");
}
// The iteration count is fixed because the last window is placed by kPlays; a shorter run would
// leave it partly or wholly empty.
BENCHMARK(BM_T1009UltimateOnFiveTargets)->Iterations(kPlays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
