// The home's special-offer strip with ten banners in their last day (under an hour, so that
// their texts show seconds), each counting down once a second, over 1,000 frames of 60 per
// second: the allocations of frames in which no shown second changes (there should be none)
// and of the frames in which the banners tick.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shop/IAPEvent.h"
#include "shop/SevenDayTemplates.h"
#include "shop/SpecialEventBannerPrf.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kFrames = 1000;
constexpr std::array<std::string_view, 10> kIds = {"o0", "o1", "o2", "o3", "o4",
                                                   "o5", "o6", "o7", "o8", "o9"};

IAPEvent* buildStrip() {
    engine::Engine::reset();
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    engine::GameObject* root = seven_day_templates::buildOfferStrip(kIds);
    auto* strip = root->getComponent<IAPEvent>();
    std::vector<IAPHandle::SpecialOffer> offers;
    for (std::size_t i = 0; i < kIds.size(); ++i)
        offers.push_back({std::string(kIds[i]), 3000 + static_cast<std::int32_t>(i) * 7, false});
    strip->UpdateUI(offers, {});
    strip->showContentBanner(true);
    engine::Engine::frame(kFrameMicros);
    return strip;
}

void BM_OfferStripOfTenLastDayBanners(benchmark::State& state) {
    IAPEvent* strip = buildStrip();
    std::vector<std::string> shown(kIds.size());
    const auto changed = [&] {
        bool any = false;
        for (std::size_t i = 0; i < kIds.size(); ++i) {
            const std::string& now = strip->dicObj[i].obj.get()->Txt_Time.get()->text();
            if (now != shown[i]) {
                shown[i] = now;
                any = true;
            }
        }
        return any;
    };
    changed();
    std::int64_t quietAllocations = 0;
    std::int64_t tickAllocations = 0;
    int quietFrames = 0;
    int tickFrames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const testing_support::AllocationScope allocations;
            engine::Engine::frame(kFrameMicros);
            const std::int64_t made = allocations.count();
            if (changed()) {
                tickAllocations += made;
                ++tickFrames;
            } else {
                quietAllocations += made;
                ++quietFrames;
            }
        }
    }
    state.counters["quiet_frames"] = quietFrames;
    state.counters["allocs_in_quiet_frames"] = static_cast<double>(quietAllocations);
    state.counters["tick_frames"] = tickFrames;
    state.counters["allocs_per_tick_frame"] =
        tickFrames ? static_cast<double>(tickAllocations) / tickFrames : 0.0;
    engine::Engine::reset();
}
BENCHMARK(BM_OfferStripOfTenLastDayBanners)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
