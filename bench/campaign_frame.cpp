// One engine frame of the campaign map with nothing to redraw: chapter 0 drawn with the
// player's marker, the idle chest counting the idle clock (its trigger set only when the
// art changes). Reports the allocations such a frame makes (it should make none); compare
// its time with BM_HomeFrameNothingChanged of bench_home_frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/CacheManager.h"
#include "modes/CampaignUI.h"
#include "modes/M_Area.h"
#include "modes/campaign/HandleCampaign.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/HomeScene.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "support/AllocationCounter.h"

namespace {

// One engine step in microseconds, about a sixtieth of a second. The 33 warm-up frames before the
// last clock change add up to only about 0.55 s.
constexpr std::int64_t kFrameMicros = 16'667;

// Stores the chapter under key 0, the same number positionAnswer sends as "area", so the two have
// to change together.
void addChapter(GameManager& manager, int stations) {
    auto chapter = std::make_shared<M_Area>();
    for (int k = 0; k < stations; ++k) {
        auto station = std::make_shared<M_Station>();
        station->idStation = k;
        station->name = "1-" + std::to_string(k + 1);
        // Stations 0 to 2 get two stars and the rest none, so with eight stations the first one
        // without stars is id 3, named "1-4".
        station->star = k < 3 ? 2 : 0;
        chapter->listStation.add(k, station);
    }
    manager.AreaDict.add(0, chapter);
}

engine::ParamObject positionAnswer() {
    engine::ParamObject answer;
    answer.putInt("cmdid", 22001);
    answer.putShort("ec", 0);
    answer.putInt("area", 0);
    // Names the first station without stars; the id has to stay below the station count passed to
    // addChapter.
    answer.putInt("station", 3);
    answer.putArray("list", engine::ParamArray{});
    return answer;
}

// The user data, the chapter and the templates are in place before the scene loads. The null tests
// below pass over a missing screen in silence; the benchmark's own check reports it.
void buildCampaignMap() {
    auto* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    manager->m_User.dName = "Ann";
    manager->m_User.stage = "1,2,3,4";
    manager->m_User.afkTime = 7000;  // crosses "2h" during warm-up, then steady
    addChapter(*manager, 8);
    CacheManager::Moneys.Init();
    CampaignUI::registerTemplates();
    engine::SceneManager::registerScene("HomeGame", buildHomeScene);
    engine::SceneManager::loadScene("HomeGame");
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);
    if (playerGUIPrf::instance) playerGUIPrf::instance->showAdventure(true);
    if (UiManager::instance) UiManager::instance->showCampaign(true);
    HandleCampaign::onMessage(positionAnswer());
    for (int i = 0; i < 30; ++i) engine::Engine::frame(kFrameMicros);
    // 7000 lies 200 below the 7200 seconds of two hours and 7300 lies 100 above, so this
    // assignment makes the crossing. The three frames after it absorb the redraw before counting
    // begins.
    manager->m_User.afkTime = 7300;
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);
}

void tearDown() {
    engine::Engine::reset();
    CacheManager::Moneys.Clear();
}

void BM_CampaignMapFrameNothingChanged(benchmark::State& state) {
    buildCampaignMap();
    // SkipWithError does not leave the function, so the return is needed, and the engine state
    // already built has to be torn down first.
    if (!CampaignUI::instance || !CampaignUI::instance->stageUI.get()) {
        state.SkipWithError("no campaign map");
        tearDown();
        return;
    }
    // Opened after the build, so that setup allocations stay out of the count.
    const testing_support::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine::Engine::frame(kFrameMicros);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(frames > 0 ? frames : 1);
    tearDown();
}
BENCHMARK(BM_CampaignMapFrameNothingChanged);

}  // namespace

BENCHMARK_MAIN();
