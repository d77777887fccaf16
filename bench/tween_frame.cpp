// One engine frame with 500 tween channels running in task form: 250 fade channels, each over
// 4 images and 4 texts, and 250 move channels, one element each (2,000 faded graphics in all).
// Every channel loops with turn back, so the frames measured are all in-phase writes and frame
// yields. A second benchmark times the same objects without channels, for the frame's own cost.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/CFade.h"
#include "shell/CMove.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kFadeChannels = 250;
constexpr int kMoveChannels = 250;
constexpr int kImagesPerFade = 4;
constexpr int kTextsPerFade = 4;

struct Scene {
    std::vector<std::shared_ptr<Abs_Anim>> channels;
    int graphics = 0;
};

void loopForever(Abs_Anim& channel) {
    channel.Loop = true;
    channel.turnBack = true;
    channel.Duration_AnimationIn = 2.0f;
    channel.Duration_AnimationOut = 2.0f;
}

Scene build(bool withChannels) {
    Scene scene;
    for (int i = 0; i < kFadeChannels; ++i) {
        std::vector<engine::ObjRef<engine::Image>> images;
        std::vector<engine::ObjRef<engine::Text>> texts;
        for (int k = 0; k < kImagesPerFade; ++k)
            images.emplace_back(engine::GameObject::create<engine::RectTransform>("image")
                                    ->addComponent<engine::Image>());
        for (int k = 0; k < kTextsPerFade; ++k)
            texts.emplace_back(engine::GameObject::create<engine::RectTransform>("text")
                                   ->addComponent<engine::Text>());
        scene.graphics += kImagesPerFade + kTextsPerFade;
        if (!withChannels) continue;
        auto fade = std::make_shared<CFade>();
        fade->setGameComponent(std::move(images), std::move(texts));
        loopForever(*fade);
        scene.channels.push_back(fade);
    }
    for (int i = 0; i < kMoveChannels; ++i) {
        engine::GameObject* element = engine::GameObject::create<engine::RectTransform>("moved");
        if (!withChannels) continue;
        auto move = std::make_shared<CMove>();
        move->enable = true;
        move->localPosition = true;
        loopForever(*move);
        move->setTransform(element->transform());
        scene.channels.push_back(move);
    }
    for (const auto& channel : scene.channels)
        engine::tasks().run(channel->PlayAnimation(true), {});
    return scene;
}

void timeFrames(benchmark::State& state, bool withChannels) {
    engine::Engine::reset();
    const Scene scene = build(withChannels);
    engine::Engine::frame(kFrameMicros);  // awake and start
    engine::Engine::frame(kFrameMicros);
    const testing_support::AllocationScope allocations;
    for (auto _ : state) engine::Engine::frame(kFrameMicros);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    state.counters["channels"] = static_cast<double>(scene.channels.size());
    state.counters["graphics"] = scene.graphics;
    engine::Engine::reset();
}

void BM_TweenFrame500Channels(benchmark::State& state) {
    timeFrames(state, true);
}

void BM_FrameSameObjectsNoChannels(benchmark::State& state) {
    timeFrames(state, false);
}

}  // namespace

BENCHMARK(BM_TweenFrame500Channels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSameObjectsNoChannels)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
