// The touch feedback and the story's letter fade: a frame without a press (the feedback only
// reads the pointer: no allocation), a press that reuses a finished pooled effect, and frames
// of a 200-letter page text fading in.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/SEV_tutorial.h"
#include "shell/TouchScreen.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kPooled = 10;

TouchScreen* touchScreen() {
    engine::Engine::reset();
    engine::registerInputFrameService();
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    TouchScreen::registerTemplate();
    TouchScreen::create();
    engine::Engine::frame(kFrameMicros);
    return engine::findObjectOfType<TouchScreen>(true);
}

void press(engine::Vec2 at) {
    engine::Input::pushTouchDown(0, at);
    engine::Engine::frame(kFrameMicros);
    engine::Input::pushTouchUp(0, at);
    engine::Engine::frame(kFrameMicros);
}

void BM_TouchFrameWithoutPress(benchmark::State& state) {
    touchScreen();
    const testing_support::AllocationScope allocations;
    for (auto _ : state) engine::Engine::frame(kFrameMicros);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    engine::Engine::reset();
}
BENCHMARK(BM_TouchFrameWithoutPress);

void BM_TouchPressReusingAPooledEffect(benchmark::State& state) {
    TouchScreen* touch = touchScreen();
    for (int i = 0; i < kPooled; ++i) press({10.0f * static_cast<float>(i), 100.0f});
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& effect : touch->objs) effect->setActive(false);  // all have played
        state.ResumeTiming();
        press({300.0f, 300.0f});
    }
    state.counters["pool"] = static_cast<double>(touch->objs.size());
    state.counters["allocs_per_press"] = benchmark::Counter(
        static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
    engine::Engine::reset();
}
BENCHMARK(BM_TouchPressReusingAPooledEffect);

void BM_StoryLetterFadeFrame(benchmark::State& state) {
    engine::Engine::reset();
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    engine::GameObject* screen = engine::GameObject::create("SEV");
    auto* story = screen->addComponent<SEV_tutorial>();
    story->story = engine::GameObject::create("story")->addComponent<engine::Text>();
    const std::string page(200, 'a');
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        story->resetText();
        story->Fade(page);
        state.ResumeTiming();
        // 200 letters at 0.05 s: 10 s of frames.
        for (int i = 0; i < 600; ++i) engine::Engine::frame(kFrameMicros);
        frames += 600;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::reset();
}
BENCHMARK(BM_StoryLetterFadeFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
