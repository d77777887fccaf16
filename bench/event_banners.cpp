// Three event banners counting down on the home screen and the welcome-gift popup with its
// clock and the next day's countdown, over 1,000 frames of 60 per second: the allocations of
// frames in which no shown second changes (there should be none) and of the frames in which
// a text ticks.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modes/events/GameEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/EventBannerPrf.h"
#include "shop/WelcomeGifts.h"
#include "shop/giftPrf.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kFrames = 1000;

struct Scene {
    GameEvent* strip = nullptr;
    WelcomeGifts* gifts = nullptr;
};

Scene buildScene() {
    engine::Engine::reset();
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    engine::Templates::add(EventBannerPrf::kTemplate, &EventBannerPrf::build);
    engine::Templates::add(giftPrf::kTemplate, &giftPrf::build);
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    engine::GameObject* home = ui_build::screenRoot("Home");
    Scene scene;
    scene.strip = GameEvent::build(*ui_build::child(home->transform(), "GameEvent"));
    scene.strip->setData({{"event0", 90061}, {"event1", 3605}, {"event2", 59}});
    engine::GameObject* popup = ui_build::child(home->transform(), "WelcomeGift");
    popup->setActive(false);
    scene.gifts = WelcomeGifts::build(*popup);
    popup->setActive(true);
    scene.gifts->time = 3000;
    engine::ParamObject statuses;
    statuses.putIntArray("list", {2, 3, 1, 1, 1, 1, 1});
    scene.gifts->handleGiftStatus(statuses);
    engine::Engine::frame(kFrameMicros);
    return scene;
}

/// The whole seconds every clock shows: the banners', the popup's and the cards'.
void shownSeconds(const Scene& scene, std::vector<std::int32_t>& seconds) {
    seconds.clear();
    for (engine::Transform* t : scene.strip->content.get()->children())
        if (auto* banner = t->gameObject()->getComponent<EventBannerPrf>())
            seconds.push_back(static_cast<std::int32_t>(banner->time));
    seconds.push_back(static_cast<std::int32_t>(scene.gifts->time));
    for (engine::Transform* t : scene.gifts->content.get()->transform()->children())
        if (auto* card = t->gameObject()->getComponent<giftPrf>())
            seconds.push_back(card->shownSecond());
}

void BM_EventBannersAndWelcomePopup(benchmark::State& state) {
    const Scene scene = buildScene();
    std::vector<std::int32_t> shown;
    std::vector<std::int32_t> now;
    shown.reserve(16);
    now.reserve(16);
    shownSeconds(scene, shown);
    const auto changed = [&] {
        shownSeconds(scene, now);
        const bool any = now != shown;
        shown.swap(now);
        return any;
    };
    std::int64_t quietAllocations = 0;
    std::int64_t tickAllocations = 0;
    int quietFrames = 0;
    int tickFrames = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            std::int64_t made = 0;
            {
                const testing_support::AllocationScope allocations;
                engine::Engine::frame(kFrameMicros);
                made = allocations.count();
            }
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
BENCHMARK(BM_EventBannersAndWelcomePopup)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
