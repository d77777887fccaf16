// Per-frame costs of the animation timing models and of text layout: a frame of many
// animators and skeletons (the battle case), and laying out a chat line with markup, plain and
// with best fit (done when a text changes, not every frame).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/anim/AnimatorModel.h"
#include "platform/anim/SkeletonModel.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace {

constexpr engine::AnimTicks kFrame = 16'667;

std::shared_ptr<engine::AnimatorControllerDef> controller() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->parameters = {{"attack", engine::AnimatorParameterType::Trigger, 0},
                       {"hp", engine::AnimatorParameterType::Float, 1}};
    engine::AnimatorStateDef idle{"Idle", {"idle", 1'000'000, true, {}}, 1.0f};
    idle.clip.events.resize(2);
    idle.clip.events[0].time = 250'000;
    idle.clip.events[1].time = 750'000;
    engine::AnimatorStateDef attack{"Attack", {"attack", 500'000, false, {}}, 1.0f};
    def->states = {idle, attack};
    engine::AnimatorTransitionDef toAttack;
    toAttack.from = "Idle";
    toAttack.to = "Attack";
    toAttack.conditions = {{"attack", engine::AnimatorConditionMode::If, 0}};
    engine::AnimatorTransitionDef back;
    back.from = "Attack";
    back.to = "Idle";
    back.exitTime = 1.0;
    engine::AnimatorTransitionDef die;
    die.to = "Idle";
    die.conditions = {{"hp", engine::AnimatorConditionMode::Less, 0.0f}};
    def->transitions = {toAttack, back, die};
    return def;
}

void BM_AnimatorFrame(benchmark::State& state) {
    const auto def = controller();
    std::vector<engine::AnimatorModel> animators;
    for (int i = 0; i < state.range(0); ++i) animators.emplace_back(def);
    int events = 0;
    for (auto& animator : animators)
        animator.setEventHook([&](const engine::AnimationEventKey&) { ++events; });
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < animators.size(); ++i) {
            if ((frame + static_cast<int>(i)) % 90 == 0) animators[i].setTrigger("attack");
            animators[i].step(kFrame);
        }
        ++frame;
    }
    benchmark::DoNotOptimize(events);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(10)->Arg(100);

void BM_SkeletonFrame(benchmark::State& state) {
    auto data = std::make_shared<engine::SkeletonDataDef>();
    data->animations = {{"idle", 1'200'000, false, {}}};
    data->animations[0].events.resize(3);
    std::vector<engine::SkeletonModel> skeletons;
    for (int i = 0; i < state.range(0); ++i) {
        skeletons.emplace_back(data);
        skeletons.back().setAnimation(0, "idle", true);
    }
    for (auto _ : state) {
        for (auto& skeleton : skeletons) skeleton.step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SkeletonFrame)->Arg(10)->Arg(100);

const char* const kChatLine =
    "<color=#008883>Guild</color> <b>Player_1234</b>: see you at the boss event tonight "
    "<size=50><sprite=12></size> and bring the fire team <size=50><sprite=3></size>";

void BM_ParseAndLayoutChatLine(benchmark::State& state) {
    const engine::TextLayoutSettings settings{.fontSize = 24.0f,
                                              .bestFit = state.range(0) != 0,
                                              .minSize = 12,
                                              .maxSize = 30,
                                              .width = 400.0f,
                                              .height = 120.0f};
    for (auto _ : state) {
        const auto text = engine::parseRichText(kChatLine);
        benchmark::DoNotOptimize(engine::layoutText(text, settings));
    }
}
BENCHMARK(BM_ParseAndLayoutChatLine)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
