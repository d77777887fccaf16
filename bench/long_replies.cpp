// A reply of about half a megabyte for each long list: the friend list (on the friends screen
// built as the header builds it), the guild gift list and a store package tab (on the store
// built from its template). Each iteration is what the client does with the reply: the wire
// form decoded, the handler, the screen filled, and the frame that follows. The counters give
// the reply's wire size, the entries read, the row objects made, and the resident memory the
// open screen holds beyond what it held before the reply.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/ReplyLists.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Store.h"
#include "platform/ui/RectTransform.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "shop/IAPHandle.h"
#include "shop/IAPManager.h"
#include "shop/IAPStoreTemplates.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/ShopStartup.h"
#include "social/FriendHandle.h"
#include "social/FriendStartup.h"
#include "social/FriendUI.h"
#include "social/GuildEntries.h"
#include "social/GuildHandle.h"
#include "social/NodeListGuildGift.h"

namespace {

constexpr std::int64_t kFrameMicros = 16'667;
// Aimed a little over half a megabyte: an entry measured alone carries its list's framing.
constexpr std::size_t kReplyBytes = 560 * 1024;

/// The process's resident memory now (the allocator's own counts are not there under the
/// sanitizers).
std::int64_t heapInUse() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
}

std::vector<std::uint8_t> wireForm(const engine::ParamObject& reply) {
    std::vector<std::uint8_t> bytes;
    reply.writeBinary(bytes);
    return bytes;
}

/// Entries made by `entry` until the reply's wire form reaches half a megabyte.
template <class Entry>
std::vector<std::uint8_t> halfMegabyteReply(std::int32_t cmdid, const char* listKey, Entry entry,
                                            std::size_t& entries) {
    engine::ParamObject reply;
    reply.putInt("cmdid", cmdid);
    reply.putShort("ec", 0);
    engine::ParamArray list;
    const std::size_t perEntry = wireForm([&] {
                                     engine::ParamObject one;
                                     engine::ParamArray single;
                                     single.addObject(entry(0));
                                     one.putArray(listKey, single);
                                     return one;
                                 }())
                                     .size();
    entries = kReplyBytes / perEntry + 1;
    for (std::size_t i = 0; i < entries; ++i) list.addObject(entry(static_cast<int>(i)));
    reply.putArray(listKey, std::move(list));
    return wireForm(reply);
}

engine::ParamObject friendEntry(int i) {
    engine::ParamObject entry;
    entry.putLong("uid", 500'000 + i);
    entry.putText("name", "Friend " + std::to_string(i) + " of a very long list");
    entry.putInt("level", 30);
    entry.putInt("sid", 1);
    entry.putInt("power", 123'456);
    entry.putInt("ia", 1'000 + i);
    entry.putInt("frame", 0);
    entry.putBool("receive", false);
    entry.putBool("send", i % 2 == 0);
    entry.putText("campaign", "3,7");
    entry.putText("avatar", "1");
    entry.putInt("gender", 0);
    return entry;
}

engine::ParamObject giftEntry(int i) {
    engine::ParamObject entry;
    entry.putText("id", "GG01");
    entry.putText("hash", "gift-" + std::to_string(i));
    entry.putText("type", std::to_string(i % 4));
    entry.putInt("time", 3'600 + i);
    entry.putBool("use", false);
    entry.putInt("level", 3);
    entry.putText("from", "Vera of the long list");
    entry.putText("buy", "Pack");
    return entry;
}

engine::ParamObject packageEntry(int i) {
    static const char* const kIds[] = {"sky_daily_1", "sky_daily_3", "sky_daily_6"};
    engine::ParamObject entry;
    entry.putText("id", kIds[i % 3]);
    entry.putInt("count", 3);
    entry.putInt("refresh", 86'400);
    entry.putInt("exsist", 0);
    entry.putBool("canBuy", true);
    entry.putBool("isSale", false);
    return entry;
}

engine::ParamObject decoded(const std::vector<std::uint8_t>& bytes) {
    return engine::ParamObject::readBinary(bytes).value_or(engine::ParamObject{});
}

/// Runs `receive` per iteration and reports the counters; `rows` counts the row objects.
template <class Receive, class Rows>
void runReply(benchmark::State& state, const std::vector<std::uint8_t>& bytes, std::size_t entries,
              Receive receive, Rows rows) {
    engine::Engine::frame(kFrameMicros);
    const std::int64_t before = heapInUse();
    std::int64_t held = 0;
    for (auto _ : state) {
        receive(decoded(bytes));
        engine::Engine::frame(kFrameMicros);
        state.PauseTiming();
        held = std::max(held, heapInUse() - before);
        state.ResumeTiming();
    }
    state.counters["reply_bytes"] = static_cast<double>(bytes.size());
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["read"] = static_cast<double>(std::min(entries, reply_lists::cap()));
    state.counters["row_objects"] = static_cast<double>(rows());
    state.counters["held_MB"] = static_cast<double>(held) / (1024.0 * 1024.0);
    engine::Engine::reset();
}

void prepareEngine() {
    engine::Engine::reset();
    engine::log::setEngineEnabled(false);  // the placeholder art's missing sprites, per card
    engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    registerCellTemplates();
}

void BM_FriendListOfHalfAMegabyte(benchmark::State& state) {
    prepareEngine();
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    registerFriendFeatures();
    engine::GameObject* popup = engine::GameObject::create<engine::RectTransform>("DialogFriend");
    static_cast<engine::RectTransform*>(popup->transform())->setSizeDelta({760.0f, 460.0f});
    FriendUI::build(*popup);
    popup->setActive(true);
    std::size_t entries = 0;
    const auto bytes = halfMegabyteReply(61000, "list", friendEntry, entries);
    runReply(
        state, bytes, entries,
        [](const engine::ParamObject& reply) { FriendHandle::onMessage(reply); },
        [] { return FriendUI::instance ? FriendUI::instance->lstItemUI.size() : 0; });
}
BENCHMARK(BM_FriendListOfHalfAMegabyte)->Unit(benchmark::kMillisecond);

void BM_GuildGiftListOfHalfAMegabyte(benchmark::State& state) {
    prepareEngine();
    engine::GameObject::create("GameManager")->addComponent<GameManager>();
    NodeListGuildGift::registerFeature();
    engine::Transform* canvas = ui_build::screenRoot("Canvas")->transform();
    NodeListGuildGift* list =
        NodeListGuildGift::attach(*ui_build::child(canvas, "BoxRightGift", {}));
    std::size_t entries = 0;
    const auto bytes = halfMegabyteReply(25001, "gift", giftEntry, entries);
    // The handler reads the capped list (the guild screen is not open here: the list is fed
    // what the handler hands the screen).
    runReply(
        state, bytes, entries,
        [list](const engine::ParamObject& reply) {
            GuildHandle::onMessage(reply);
            const engine::ParamArray& gifts = reply.getArray("gift");
            std::vector<M_GiftGuildBox> boxes;
            const std::size_t count = reply_lists::readCount(gifts.size(), "guild gift list");
            for (std::size_t i = 0; i < count; ++i)
                boxes.push_back(guild_entries::readGift(gifts.getObject(i)));
            list->_set(std::move(boxes));
        },
        [list] { return list->lstItemGift.size(); });
}
BENCHMARK(BM_GuildGiftListOfHalfAMegabyte)->Unit(benchmark::kMillisecond);

void BM_StorePackageTabOfHalfAMegabyte(benchmark::State& state) {
    prepareEngine();
    GameManager* manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
    for (const char* id : {"sky_daily_1", "sky_daily_3", "sky_daily_6"}) {
        auto config = std::make_shared<M_IAPPackage>();
        config->id = id;
        config->cost = 4.99f;
        manager->dicsInfoPacket.tryAdd(config->id, config);
        engine::sdk::StoreProduct product;
        product.localizedPriceString = "$4.99";
        IAPManager::Instance().dicsProducts[config->id] = product;
    }
    engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
    registerShopFeatures();
    iap_templates::registerTemplates();
    auto* store = engine::Instantiate("Other/Scenes/IAP")->getComponent<IAP_Scenes>();
    if (!store) {
        state.SkipWithError("no store template");
        return;
    }
    store->onClickSkyMarket();
    engine::Engine::frame(kFrameMicros);
    std::size_t entries = 0;
    auto bytesOf = [&] {
        auto reply = halfMegabyteReply(30000, "list", packageEntry, entries);
        engine::ParamObject withTab = decoded(reply);
        withTab.putText("id", "tab36");
        return wireForm(withTab);
    };
    const auto bytes = bytesOf();
    runReply(
        state, bytes, entries,
        [](const engine::ParamObject& reply) { IAPHandle::onMessage(reply); },
        [] {
            std::vector<IAP_PacketPrefabs*> cards;
            engine::findObjectsOfType(cards, true);
            return cards.size();
        });
}
BENCHMARK(BM_StorePackageTabOfHalfAMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
