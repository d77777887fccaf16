// Audio and video frame costs: a frame with many looping sources routed through the mixer
// (gains applied, the silent backend counting samples) and with video players running, when
// nothing changes; and the same while a mixer parameter changes every frame.

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;

std::shared_ptr<engine::AudioMixer> buildScene(int sources) {
    engine::Engine::reset();
    engine::audio::setBackend(std::make_unique<engine::SilentAudioBackend>());
    auto mixer = engine::AudioMixer::create(engine::AudioMixer::gameMixer());
    const auto music = mixer->findMatchingGroups("Master/Music").front();
    const auto clip = engine::AudioClip::fromLength("Sounds/loop", 30.0);
    for (int i = 0; i < sources; ++i) {
        auto* source = engine::GameObject::create("Source")->addComponent<engine::AudioSource>();
        source->setOutputAudioMixerGroup(music);
        source->setClip(clip);
        source->setLoop(true);
        source->play();
    }
    for (int i = 0; i < 4; ++i) {
        engine::GameObject::create("Video")->addComponent<engine::VideoPlayer>();
    }
    engine::Engine::frame(kFrameMicros);  // the first frame grows the working buffers
    return mixer;
}

void reportAllocations(benchmark::State& state,
                       const testing_support::AllocationScope& allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AudioFrameSteady(benchmark::State& state) {
    const auto mixer = buildScene(static_cast<int>(state.range(0)));
    const testing_support::AllocationScope allocations;
    for (auto _ : state) engine::Engine::frame(kFrameMicros);
    reportAllocations(state, allocations);
    engine::Engine::reset();
}
BENCHMARK(BM_AudioFrameSteady)->Arg(8)->Arg(64);

void BM_AudioFrameMixerFade(benchmark::State& state) {
    const auto mixer = buildScene(static_cast<int>(state.range(0)));
    float decibels = 0.0f;
    const testing_support::AllocationScope allocations;
    for (auto _ : state) {
        decibels = decibels <= -40.0f ? 0.0f : decibels - 0.5f;
        mixer->setFloat("Music", decibels);
        engine::Engine::frame(kFrameMicros);
    }
    reportAllocations(state, allocations);
    engine::Engine::reset();
}
BENCHMARK(BM_AudioFrameMixerFade)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
