// The open frame of the four heavy screens with heavy data: the roster with 150 owned heroes,
// the bag with 90 item tiles, the store with a full package tab, the chat with 200 messages.
// Each iteration is the tap's work (the screen made from its template and shown; for the store,
// opened on its tab a frame before, the tab's answer handled), the frame that follows and its
// drawing (offscreen, 1280 x 720, the software
// renderer), from a closed screen; the screen is destroyed between iterations, untimed. The
// roster and the chat are made under a full-screen canvas laid out before, as the client makes
// its screens under its screens' canvas. The counters give the entries shown and the row
// objects made.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "connection/AvaPrf.h"
#include "data/CacheManager.h"
#include "data/ReplyLists.h"
#include "heroes/HeroLibrary.h"
#include "heroes/HeroStartup.h"
#include "heroes/M_Hero.h"
#include "heroes/M_HeroCache.h"
#include "items/ItemSpecial.h"
#include "items/ItemsStartup.h"
#include "items/M_ItemSpecial.h"
#include "items/bag/Inventory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/Store.h"
#include "platform/ui/SpriteCatalog.h"
#include "shell/C_HeroLH.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "shop/IAPManager.h"
#include "shop/IAPStoreTemplates.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/ShopStartup.h"
#include "social/chat/ChatUI.h"
#include "social/chat/ItemTextChat.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
constexpr int kHeroes = 150;
constexpr int kHeroKinds = 30;
constexpr int kBagTiles = 90;
constexpr int kMessages = 200;
constexpr int kStoreTab = 36;

GameManager* prepareEngine() {
    engine::Engine::reset();
    engine::log::setEngineEnabled(false);  // the placeholder art's missing sprites, per card
    const std::filesystem::path content = std::filesystem::path(QUORLITH_SOURCE_DIR) / "content";
    engine::media::setContentFolder(content);
    engine::SpriteCatalog::defineFromManifest(content / "Sprites/manifest.json");
    CacheManager::Clear();
    registerCellTemplates();
    GameManager* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    manager->m_User.uId = 100;
    return manager;
}

/// A full-screen canvas for screens to be made under, laid out by the first frame.
engine::Transform* screensCanvas() {
    return ui_build::fullScreenRoot("Screens")->transform();
}

/// Iterations of `open` (timed, with the frame after it and its drawing) on what `prepare`
/// made (untimed, with a frame after it), destroyed untimed after each. `rows` counts the row
/// objects of the open screen.
template <class Prepare, class Open, class Rows>
void runOpen(benchmark::State& state, int entries, Prepare prepare, Open open, Rows rows) {
    auto renderer = engine::render::Renderer::create({.width = 1280, .height = 720});
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    engine::Engine::frame(kFrameMicros);
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* prepared = prepare();
        if (prepared) {
            engine::Engine::frame(kFrameMicros);
            renderer->draw();
        }
        state.ResumeTiming();
        engine::GameObject* screen = open(prepared);
        engine::Engine::frame(kFrameMicros);
        renderer->draw();
        state.PauseTiming();
        made = rows();
        if (screen) engine::DestroyImmediate(screen);
        engine::Engine::frame(kFrameMicros);
        renderer->draw();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
    state.counters["row_objects"] = made;
    renderer.reset();
    engine::Engine::reset();
}

/// As above from a closed screen.
template <class Open, class Rows>
void runOpen(benchmark::State& state, int entries, Open open, Rows rows) {
    runOpen(
        state, entries, [] { return static_cast<engine::GameObject*>(nullptr); },
        [&open](engine::GameObject*) { return open(); }, rows);
}

template <class Component>
int objectsOf() {
    std::vector<Component*> found;
    engine::findObjectsOfType(found, true);
    return static_cast<int>(found.size());
}

void BM_RosterOf150Heroes(benchmark::State& state) {
    GameManager* manager = prepareEngine();
    for (int k = 0; k < kHeroKinds; ++k) {
        auto kind = std::make_shared<M_Hero>();
        kind->id = "T" + std::to_string(1000 + k);
        kind->star = 1 + k % 3;
        kind->maxStar = 10;
        kind->kingdom = std::to_string(1 + k % 5);
        kind->element = std::to_string(401 + k % 5);
        kind->health = 1000.0f;
        kind->strength = 100.0f;
        manager->herosDic.add(kind->id, kind);
    }
    CacheManager::Heros.Init();
    for (int i = 0; i < kHeroes; ++i) {
        auto hero = std::make_shared<M_HeroCache>();
        hero->hash = "h" + std::to_string(i);
        hero->id = "T" + std::to_string(1000 + i % kHeroKinds);
        hero->star = 1 + i % 5;
        hero->level = 1 + i % 100;
        hero->oldLevel = hero->level;
        hero->calcPower();
        CacheManager::Heros.Update(hero);
    }
    registerHeroFeatures();
    manager->status = C_Enum::status::user;
    engine::Transform* screens = screensCanvas();
    runOpen(
        state, kHeroes,
        [screens] {
            engine::GameObject* made =
                engine::Instantiate(std::string("Other/") + HeroLibrary::kTemplate, screens);
            if (made) made->setActive(true);
            return made;
        },
        [] { return objectsOf<C_HeroLH>(); });
}
BENCHMARK(BM_RosterOf150Heroes)->Unit(benchmark::kMillisecond);

void BM_BagOf90Tiles(benchmark::State& state) {
    GameManager* manager = prepareEngine();
    CacheManager::SPItems.Init();
    for (int i = 0; i < kBagTiles; ++i) {
        auto kind = std::make_shared<M_ItemSpecial>();
        kind->id = "SPI" + std::to_string(2000 + i);
        kind->isUsing = true;
        kind->name = kind->id;
        kind->desc = kind->id + "_desc";
        manager->ConfigItemSpecialDic.add(kind->id, kind);
        auto held = std::make_shared<M_ItemRes>();
        held->id = kind->id;
        held->amount = 1 + i;
        CacheManager::SPItems.Add(held);
    }
    registerItemsFeatures();
    runOpen(
        state, kBagTiles,
        [] {
            engine::GameObject* made = engine::Instantiate(Inventory::kTemplate);
            if (made) made->setActive(true);
            return made;
        },
        [] { return objectsOf<ItemSpecial>(); });
}
BENCHMARK(BM_BagOf90Tiles)->Unit(benchmark::kMillisecond);

void BM_StoreWithAFullTab(benchmark::State& state) {
    GameManager* manager = prepareEngine();
    const int cards = static_cast<int>(reply_lists::cap());
    std::vector<M_IAPPackage> answer;
    for (int i = 0; i < cards; ++i) {
        auto config = std::make_shared<M_IAPPackage>();
        config->id = "sky_pack_" + std::to_string(i);
        config->cost = 4.99f;
        M_ItemRes diamonds;
        diamonds.id = "MON1000";
        diamonds.amount = 100;
        config->listItem = {diamonds};
        manager->dicsInfoPacket.tryAdd(config->id, config);
        engine::sdk::StoreProduct product;
        product.localizedPriceString = "$4.99";
        IAPManager::Instance().dicsProducts[config->id] = product;
        M_IAPPackage package;
        package.id = config->id;
        package.maxBuy = 3;
        package.refresh = 86'400;
        answer.push_back(package);
    }
    engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
    registerShopFeatures();
    iap_templates::registerTemplates();
    runOpen(
        state, cards,
        [] {
            engine::GameObject* made = engine::Instantiate("Other/Scenes/IAP");
            if (auto* store = made ? made->getComponent<IAP_Scenes>() : nullptr)
                store->onClickSkyMarket();
            return made;
        },
        [&answer](engine::GameObject* made) {
            if (auto* store = made ? made->getComponent<IAP_Scenes>() : nullptr)
                store->OnHandlePackages(kStoreTab, answer);
            return made;
        },
        [] { return objectsOf<IAP_PacketPrefabs>(); });
}
BENCHMARK(BM_StoreWithAFullTab)->Unit(benchmark::kMillisecond);

M_MessageChat message(int i) {
    M_MessageChat made;
    made.uId = 200 + i % 7;
    made.uName = "P" + std::to_string(i % 7);
    made.message = i % 3 == 0 ? "hello " + std::to_string(i) : std::string(60, 'y');
    made.time = 1'700'000'000 + i;
    made.level = 10;
    made.avaId = "1";
    made.receiver = made.uId;
    return made;
}

void BM_ChatOf200Messages(benchmark::State& state) {
    prepareEngine();
    engine::Templates::add("Prefabs/Profile/AvaPrf", &AvaPrf::build);
    ChatUI::registerFeature();
    engine::Transform* screens = screensCanvas();
    runOpen(
        state, kMessages,
        [screens] {
            engine::GameObject* made =
                engine::Instantiate(std::string("Other/") + ChatUI::kTemplate, screens);
            auto* screen = made ? made->getComponent<ChatUI>() : nullptr;
            if (!screen) return made;
            PublicChats chats;
            for (int i = 0; i < kMessages; ++i) chats[0].lstMess.push_back(message(i));
            screen->SetDataChat(std::move(chats), {});
            return made;
        },
        [] { return objectsOf<ItemTextChat>(); });
}
BENCHMARK(BM_ChatOf200Messages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
