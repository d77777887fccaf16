// One engine frame of the home scene with its header counting: the idle chest on the
// adventure map and both pass countdowns running, the calendar clock held still so that no
// shown value changes. Reports the allocations such a frame makes (the header rewrites a text
// only when its value changed, so it should add none), and the same frame drawn offscreen at
// 1280 x 720 by the software front end, as frames per second headless; and the client's
// idle loop there, paced at 60 frames a second with the calendar clock running (so the
// countdowns tick once a second), as the share of one core it keeps busy.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "data/CacheManager.h"
#include "modes/AFKBox.h"
#include "modes/CampaignUI.h"
#include "modes/HandleAdventure.h"
#include "modes/campaign/BoxStarReward.h"
#include "modes/campaign/NodeStaticCampaign.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/WallClock.h"
#include "platform/net/ParamObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/HomeScene.h"
#include "shell/playerGUIPrf.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr std::int64_t kNowSeconds = 1'800'000'000;

void buildHome() {
    engine::WallClock::setOverride(kNowSeconds * 1'000'000);
    auto* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    manager->m_User.dName = "Ann";
    manager->m_User.stage = "1,2,3,4";
    manager->m_User.afkTime = 100;
    CacheManager::TimeVip_Protector = static_cast<std::int32_t>(kNowSeconds + 90'000);
    CacheManager::TimeVip_ArchMage = static_cast<std::int32_t>(kNowSeconds + 3'600);
    CacheManager::Moneys.Init();
    engine::SceneManager::registerScene("HomeGame", buildHomeScene);
    engine::SceneManager::loadScene("HomeGame");
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);
    if (playerGUIPrf::instance) playerGUIPrf::instance->showAdventure(true);
    for (int i = 0; i < 30; ++i) engine::Engine::frame(kFrameMicros);  // music, layout settle
}

void tearDown() {
    engine::Engine::reset();
    CacheManager::Moneys.Clear();
    CacheManager::TimeVip_Protector = -1;
    CacheManager::TimeVip_ArchMage = -1;
    engine::WallClock::clearOverride();
}

void BM_HomeFrameNothingChanged(benchmark::State& state) {
    buildHome();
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
BENCHMARK(BM_HomeFrameNothingChanged);

/// The home frame with the campaign map open over it: both idle-loot boxes counting (the
/// header's and the map's corner's, filled by one idle-loot answer) and both chests growing.
/// Allocations are counted apart on the frames where neither box's shown second changes.
void BM_IdleBoxesFrame(benchmark::State& state) {
    buildHome();
    playerGUIPrf* header = playerGUIPrf::instance;
    if (!header) {
        state.SkipWithError("no header");
        tearDown();
        return;
    }
    CampaignUI::registerTemplates();
    BoxStarReward::registerTemplates();
    if (engine::GameObject* map =
            engine::Instantiate(std::string("Other/") + CampaignUI::kTemplate))
        map->setActive(true);
    const NodeStaticCampaign* corner = NodeStaticCampaign::instance;
    if (!corner || !corner->AFKPopUp) {
        state.SkipWithError("no campaign map corner");
        tearDown();
        return;
    }
    engine::ParamObject answer;
    answer.putInt("cmdid", 26004);
    answer.putShort("ec", 0);
    answer.putInt("area", 0);
    answer.putInt("station", 0);
    answer.putInt("time", 100);
    answer.putInt("time_max", 28800);
    answer.putArray("list", engine::ParamArray());
    HandleAdventure::onMessage(answer);
    const AFKBox* headerBox = header->AFKPopUp->getComponentInChildren<AFKBox>(true);
    const AFKBox* campaignBox = corner->AFKPopUp->getComponentInChildren<AFKBox>(true);
    for (int i = 0; i < 3; ++i) engine::Engine::frame(kFrameMicros);
    std::int64_t quietFrames = 0;
    std::int64_t quietAllocations = 0;
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        const auto second = [](const AFKBox* box) {
            return box ? static_cast<std::int64_t>(box->time) : 0;
        };
        const std::int64_t before = second(headerBox) + second(campaignBox) * 100000;
        const testing_support::AllocationScope frame;
        engine::Engine::frame(kFrameMicros);
        if (second(headerBox) + second(campaignBox) * 100000 == before) {
            ++quietFrames;
            quietAllocations += frame.count();
        }
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_quiet_frame"] =
        static_cast<double>(quietAllocations) /
        static_cast<double>(quietFrames > 0 ? quietFrames : 1);
    tearDown();
}
BENCHMARK(BM_IdleBoxesFrame);

void BM_HomeFrameDrawn(benchmark::State& state) {
    engine::Engine::reset();
    auto renderer = engine::render::Renderer::create({.width = 1280, .height = 720});
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    buildHome();
    renderer->draw();  // warm: every glyph and placeholder seen once
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        engine::Engine::frame(kFrameMicros);
        renderer->draw();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    renderer.reset();
    tearDown();
}
BENCHMARK(BM_HomeFrameDrawn)->Unit(benchmark::kMillisecond);

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_HomeIdlePaced(benchmark::State& state) {
    constexpr int kFrames = 180;  // three seconds
    engine::Engine::reset();
    auto renderer = engine::render::Renderer::create({.width = 1280, .height = 720});
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    buildHome();
    renderer->draw();
    double busy = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        auto due = start;
        for (int i = 0; i < kFrames; ++i) {
            due += std::chrono::microseconds(kFrameMicros);
            engine::WallClock::advanceOverride(kFrameMicros);
            engine::Engine::frame(kFrameMicros);
            renderer->draw();
            renderer->present();
            std::this_thread::sleep_until(due);
        }
        busy += processCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["core_share_pct"] = wall > 0 ? 100.0 * busy / wall : 0.0;
    renderer.reset();
    tearDown();
}
BENCHMARK(BM_HomeIdlePaced)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
