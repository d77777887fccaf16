// The event and invite requests, and how their replies reach the caches and the screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "data/CacheManager.h"
#include "heroes/HeroFixture.h"
#include "modes/events/EventSendUtil.h"
#include "modes/events/ExchangeChristmas.h"
#include "modes/events/GameEvent.h"
#include "modes/events/HandleEvent.h"
#include "modes/events/ItemExchangeChristmas.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/rewardPrf.h"
#include "shop/EventBannerPrf.h"

namespace {

using engine::ParamKind;
using hero_fixture::HeroTest;
using hero_fixture::reply;

// Replies go straight into HandleEvent::onMessage, and the tests read the caches, badges and
// toasts right after it without running a frame. A screen exists only where a test builds one.
class EventProtocolTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The two template paths differ only in the case of one letter but have different
        // builders: this one makes the reward popup that rewardPopups counts, the next one a
        // rewardPrf. Mixing them up would break the popup test.
        engine::Templates::add("Prefabs/RewardPrf", &RewardConditions::build);
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        engine::Templates::add(GameEvent::kBannerTemplate, &EventBannerPrf::build);
        ExchangeChristmas::registerFeature();
    }
    void TearDown() override {
        // GameManager was given a pointer to the terms member, which dies with this fixture, so
        // the pointer is dropped first.
        GameManager::setLocalization(nullptr);
        // The event cache is static and would carry its entries into the next test.
        CacheManager::dictEvent.clear();
        HeroTest::TearDown();
    }
    static void receive(std::string_view json) { HandleEvent::onMessage(reply(json)); }
    std::size_t rewardPopups() const {
        std::vector<RewardConditions*> popups;
        engine::findObjectsOfType(popups);
        return popups.size();
    }
    std::optional<engine::Localization> terms;  // the shipped terms, where a text is checked
};

TEST_F(EventProtocolTest, EachBuilderSendsItsCommandUnderItsExtensionWithTypedKeys) {
    struct Case {
        std::function<void()> send;
        const char* extension;
        int cmdid;
        // Key, parameter kind and the value as JSON text, which is why text values carry their own
        // quotes.
        std::vector<std::tuple<const char*, ParamKind, std::string>> keys;
    };
    const std::vector<Case> cases = {
        {[] { EventSendUtil::ResquestGetListEvent(); }, "event", 36000, {}},
        {[] { EventSendUtil::RequestGetEventInfo("christmas"); },
         "event",
         36001,
         {{"id", ParamKind::Text, "\"christmas\""}}},
        {[] { EventSendUtil::RequestExchangeHero("offer7", "christmas", 3); },
         "event",
         36002,
         {{"id", ParamKind::Text, "\"offer7\""},
          {"event", ParamKind::Text, "\"christmas\""},
          {"count", ParamKind::Int, "3"}}},
        {[] { EventSendUtil::RequestWelcomeGiftsInfo(); }, "event", 64000, {}},
        {[] { EventSendUtil::RequestGetWelcomeGift(2); },
         "event",
         64001,
         {{"position", ParamKind::Int, "2"}}},
        {[] { EventSendUtil::RequestGetAllAvailableWelcomeGift(); }, "event", 64002, {}},
        {[] { EventSendUtil::RequestInputReferralCode("AB12"); },
         "invite",
         35000,
         {{"code", ParamKind::Text, "\"AB12\""}}},
        {[] { EventSendUtil::RequestReferralInfo(); }, "invite", 35001, {}},
        {[] { EventSendUtil::RequestGetReferralReward("Champion", 30); },
         "invite",
         35002,
         {{"id", ParamKind::Text, "\"Champion\""}, {"point", ParamKind::Short, "30"}}},
    };
    for (const Case& each : cases) {
        // Leaves exactly one request per case, so front() below is the one just sent.
        requests.clear();
        each.send();
        ASSERT_EQ(requests.size(), 1u) << each.cmdid;
        const engine::ParamObject& sent = requests.front().params;
        EXPECT_EQ(requests.front().extension, each.extension) << each.cmdid;
        EXPECT_EQ(sent.getInt("cmdid"), each.cmdid);
        // One more than the listed keys, for cmdid. An exchange lists three keys and must send
        // four, so a stray extra key fails here.
        EXPECT_EQ(sent.size(), each.keys.size() + 1) << each.cmdid;
        for (const auto& [key, kind, json] : each.keys) {
            // The kind needs its own check because JSON hides it: a Short 30 and an Int 30 both
            // print as 30.
            EXPECT_EQ(sent.kindOf(key), kind) << each.cmdid << " " << key;
            // The value is copied into an object of its own, so that its JSON can be compared
            // without depending on the other keys or their order.
            engine::ParamObject alone;
            alone.put(key, *sent.find(key));
            EXPECT_EQ(alone.toJson(), "{\"" + std::string(key) + "\":" + json + "}");
        }
    }
}

TEST_F(EventProtocolTest, TheEventListReplacesTheRunningEventsAndLightsTheChristmasBadge) {
    // The list panel is built first, because the banners are counted on GameEvent::instance.
    engine::GameObject* panel = engine::GameObject::create<engine::RectTransform>("List");
    GameEvent::build(*panel);
    receive(R"({"cmdid": 36000, "ec:short": 0, "list": [
        {"id": "event0", "time": 500}, {"id": "christmas", "time": 90000}]})");
    EXPECT_EQ(CacheManager::dictEvent.size(), 2u);
    EXPECT_EQ(CacheManager::dictEvent.at("christmas"), 90000);
    EXPECT_EQ(GameEvent::instance->content->childCount(), 2);
    EXPECT_TRUE(badges->isLit(GameEvent::kChristmasBadge));

    // An accepted but empty list has to clear the earlier entries and put out the badge, which
    // shows that a list replaces the cache and isn't merged into it.
    receive(R"({"cmdid": 36000, "ec:short": 0, "list": []})");
    EXPECT_TRUE(CacheManager::dictEvent.empty());
    EXPECT_FALSE(badges->isLit(GameEvent::kChristmasBadge));
    engine::DestroyImmediate(panel);
}

TEST_F(EventProtocolTest, ARefusedReplyToastsItsCodeAndChangesNothing) {
    // The seeded entry is what makes the check work: had the refused reply's empty list been
    // applied, the cache would be empty.
    CacheManager::dictEvent["christmas"] = 10;
    receive(R"({"cmdid": 36000, "ec:short": 7, "list": []})");
    EXPECT_EQ(CacheManager::dictEvent.size(), 1u);
    EXPECT_EQ(toastTexts().size(), 1u);
}

TEST_F(EventProtocolTest, OffersOfAnotherEventAreIgnored) {
    engine::GameObject* panel = engine::GameObject::create<engine::RectTransform>("Exchange");
    ExchangeChristmas::build(*panel);
    // One placeholder for the event id, so both replies are the same except for the event they
    // belong to.
    constexpr const char* kOffers = R"({"cmdid": 36001, "ec:short": 0, "time": 500, "id": "%s",
        "list": [{"id": "o1", "buy": 0, "max": 2, "reward": [{"amount": 1, "id": "MON1000"}],
                  "cost": [{"amount": 5, "id": "MON1022"}]}]})";
    char text[512];
    std::snprintf(text, sizeof text, kOffers, "event0");
    receive(text);
    EXPECT_TRUE(ExchangeChristmas::Instance->dictItemPack.empty());
    std::snprintf(text, sizeof text, kOffers, "christmas");
    receive(text);
    ASSERT_EQ(ExchangeChristmas::Instance->dictItemPack.size(), 1u);
    // What remains is max minus buy, here 2 - 0.
    EXPECT_EQ(ExchangeChristmas::Instance->dictItemPack.at("o1")->m_remaining, 2);
    engine::DestroyImmediate(panel);
}

TEST_F(EventProtocolTest, AnExchangeWhoseRowIsGoneStillShowsItsRewards) {
    engine::GameObject* panel = engine::GameObject::create<engine::RectTransform>("Exchange");
    ExchangeChristmas::build(*panel);
    // No offers were received, so no row has the id "gone". The popup has to come from the rewards
    // inside the reply.
    receive(R"({"cmdid": 36002, "ec:short": 0, "id": "gone", "count": 1,
        "reward": [{"amount": 20, "id": "MON1000"}]})");
    EXPECT_EQ(rewardPopups(), 1u);
    engine::DestroyImmediate(panel);
}

TEST_F(EventProtocolTest, RepliesForShopScreensThatDoNotExistLeaveOnlyTheirNotices) {
    // The real terms are loaded because the notice is compared word for word below. They are put
    // in place before their address is handed out.
    terms.emplace(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" / "Localization");
    GameManager::setLocalization(&*terms);
    receive(R"({"cmdid": 35000, "ec:short": 0})");  // no referral dialog: only the notice
    // The invite code and the gift states have no screen to land on, so these replies must pass
    // without a toast.
    receive(R"({"cmdid": 35001, "ec:short": 0, "code": "ME42", "list": []})");
    receive(R"({"cmdid": 64000, "ec:short": 0, "list": [2, 3, 1]})");
    receive(R"({"cmdid": 64001, "ec:short": 0})");
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"Referral code registered!"});
    // Toasts add up over the test: the refusal brings the second one beside the notice.
    receive(R"({"cmdid": 35002, "ec:short": 9})");
    EXPECT_EQ(toastTexts().size(), 2u);
}

}  // namespace
