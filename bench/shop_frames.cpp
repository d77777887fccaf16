// The soft-currency shop and the fast-reward popups, frame by frame. A shop screen built from
// its template with a 24-slot answer, and both fast-reward popups (the home header's and a
// second one) counting down, run 1,000 frames at 60 frames a second: the frames in which no
// shown second changed must allocate nothing and rewrite no text. Also the frame time of an
// energy claim whose 100 icons fly.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shop/EnergyPrefTemplate.h"
#include "shop/Energy_Pref.h"
#include "shop/FastRewardConfirm.h"
#include "shop/ShopUI.h"
#include "shop/ShopUITemplates.h"
#include "support/AllocationCounter.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kSlots = 24;
constexpr int kFrames = 1000;

M_ItemRes item(const char* id, std::int64_t amount) {
    M_ItemRes made;
    made.id = id;
    made.amount = amount;
    return made;
}

GameManager* makeManager() {
    engine::Engine::reset();
    GameManager* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    manager->storeDict = {};
    manager->storeItemDict = {};
    for (int id = 0; id < 4; ++id) {
        auto store = std::make_shared<M_Store>();
        store->id = id;
        manager->storeDict.add(id, store);
    }
    for (int i = 0; i < kSlots; ++i) {
        auto offer = std::make_shared<M_ItemInStore>();
        offer->price = item("MON1001", 100 + i);
        offer->item = item(i % 2 ? "MON1002" : "MON1000", 1 + i);
        manager->storeItemDict.add(i, offer);
    }
    registerCellTemplates();
    return manager;
}

ShopUI* makeShop() {
    shop_templates::registerShopScreenTemplates();
    engine::GameObject* made = engine::Instantiate("Other/Scenes/MyrtleShop");
    auto* shop = made->getComponent<ShopUI>();
    std::vector<S_ItemStore> slots;
    for (int i = 0; i < kSlots; ++i)
        slots.push_back({.discount = i % 3 * 10, .slot = i, .position = i, .status = i % 5 != 0});
    shop->SetDataShop(3, 0, 3661, slots);
    return shop;
}

FastRewardConfirm* makeFastReward(const char* name, std::int32_t seconds) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>(name);
    root->addComponent<engine::Canvas>();
    auto* popup = root->addComponent<FastRewardConfirm>();
    const auto label = [root](const char* part) {
        auto* text =
            engine::GameObject::create<engine::RectTransform>(part)->addComponent<engine::Text>();
        text->transform()->setParent(root->transform(), false);
        return text;
    };
    popup->resetTime = label("ResetTime");
    popup->prize = label("Prize");
    popup->cost = label("Cost");
    popup->Use =
        engine::GameObject::create<engine::RectTransform>("Use")->addComponent<engine::Button>();
    engine::ParamObject offer;
    offer.putInt("time", seconds);
    offer.putInt("id", 2);
    offer.putInt("count", 1);
    popup->setData(offer);
    return popup;
}

void BM_ShopAndFastRewardFrames(benchmark::State& state) {
    makeManager();
    ShopUI* shop = makeShop();
    FastRewardConfirm* header = makeFastReward("HeaderFastReward", 3725);
    FastRewardConfirm* campaign = makeFastReward("CampaignFastReward", 7200);
    engine::Engine::frame(kFrameMicros);
    const engine::Text* countdown = shop->timeRefresh.get();
    double quietFrames = 0, quietAllocations = 0, quietRewrites = 0, frames = 0;
    int firstNoisyFrame = -1;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const auto second = static_cast<std::int64_t>(std::nearbyint(shop->clock));
            const auto headerSecond = static_cast<std::int64_t>(header->ts);
            const auto campaignSecond = static_cast<std::int64_t>(campaign->ts);
            const char* before = countdown->text().data();
            const testing_support::AllocationScope allocations;
            engine::Engine::frame(kFrameMicros);
            const bool quiet = static_cast<std::int64_t>(std::nearbyint(shop->clock)) == second &&
                               static_cast<std::int64_t>(header->ts) == headerSecond &&
                               static_cast<std::int64_t>(campaign->ts) == campaignSecond;
            ++frames;
            if (!quiet) continue;
            ++quietFrames;
            if (allocations.count() > 0 && firstNoisyFrame < 0) firstNoisyFrame = i;
            quietAllocations += static_cast<double>(allocations.count());
            quietRewrites += countdown->text().data() != before;
        }
    }
    state.counters["frames"] = frames;
    state.counters["first_allocating_quiet_frame"] = firstNoisyFrame;
    state.counters["quiet_frames"] = quietFrames;
    state.counters["allocs_in_quiet_frames"] = quietAllocations;
    state.counters["text_rewrites_in_quiet_frames"] = quietRewrites;
    state.counters["us_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::reset();
}

void BM_EnergyClaimOf100IconsFlying(benchmark::State& state) {
    makeManager();
    shop_templates::registerEnergyTemplates();
    engine::GameObject* canvas = engine::GameObject::create<engine::RectTransform>("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* made = engine::Instantiate(shop_templates::kEnergyBox, canvas->transform());
    auto* box = made->getComponent<Energy_Pref>();
    CacheManager::EnergyPointMax = 60;
    engine::Engine::frame(kFrameMicros);
    double frames = 0;
    double mostInFlight = 0;
    for (auto _ : state) {
        CacheManager::EnergyPoint = 10;
        box->UpdateUI();
        box->isBuy = true;
        box->point = 100;
        CacheManager::EnergyPoint = 110;
        box->CloseBox();
        // The flight and the count-up: 0.3 s pause, one second of count-up, the icons land.
        for (int i = 0; i < 120; ++i) {
            engine::Engine::frame(kFrameMicros);
            ++frames;
            const engine::GameObject* flying = box->bezier->bezierNode.get();
            if (flying)
                mostInFlight = std::max(
                    mostInFlight, static_cast<double>(flying->transform()->children().size()));
        }
    }
    state.counters["most_icons_in_flight"] = mostInFlight;
    state.counters["us_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::reset();
}

}  // namespace

BENCHMARK(BM_ShopAndFastRewardFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EnergyClaimOf100IconsFlying)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
