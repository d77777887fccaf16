// The store's answers against the client's own screens and the hooks the shop's start-up list
// sets: where each 30000 id goes, the pass record built from an answer, claim kinds, the
// special-offer strip, claim answers on the pass pages and the boards, and the error form.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ShopStartupInPlace.h"
#include "data/CacheManager.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "shop/IAPEvent.h"
#include "shop/IAPHandle.h"
#include "shop/IAPSendUtil.h"
#include "shop/IAP_ContentPacket.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/SevenDayTemplates.h"
#include "shop/SpecialEventBannerPrf.h"
#include "shop/StoreFixture.h"
#include "support/LogCapture.h"

namespace {

using ClaimType = IAP_DungeonItem::ClaimType;

// Feeds store answers written as JSON to IAPHandle and checks where they end up: store tabs, event
// boards, offer strip, currency cache, toasts or log. answer() parses the text, with key suffixes
// such as ":short" giving a type, and returns an empty object after a recorded failure. Routing is
// tested through onMessage, while the record builders are called directly. The fixture installs
// the shop hooks for each test, and openStoreScreen() must come before answers meant for a tab, as
// these are dropped without the screen.
engine::ParamObject answer(const std::string& json) {
    std::string error;
    auto params = engine::ParamObject::fromAnnotatedJson(json, &error);
    EXPECT_TRUE(params) << error << " in " << json;
    return params ? *params : engine::ParamObject{};
}

/// A pass answer under `id` for "pack" with these points, premium flag and "reward" array.
std::string passAnswer(const std::string& id, int point, bool predium, const std::string& reward) {
    // Two ids are in play: the outer one, passed in, says where the answer goes and becomes IDTab,
    // while the pack's own id is fixed to "prestige1" and becomes idPacket.
    return R"({"cmdid": 30000, "ec:short": 0, "id": ")" + id + R"(", "pack": {"predium": )" +
           (predium ? "true" : "false") + R"(, "point": )" + std::to_string(point) +
           R"(, "id": "prestige1", "timeStampRefresh": 600, "timeStampDispear": 900,
              "isSale": true, "reward": )" +
           reward + "}}";
}

/// The store answers against the client's own store screen, event boards and offer strip, with
/// the hooks the shop's start-up list sets.
class IAPHandleTest : public shop_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        shopStartup.emplace();
    }
    // The hooks are released before the base fixture takes down its screens. An offer answer turns
    // the static flag off, so it goes back to true for the next test.
    void TearDown() override {
        shopStartup.reset();
        CacheManager::isShowSpecialEvent = true;
        StoreFixture::TearDown();
    }
    IAP_Scenes& openStoreScreen() {
        engine::GameObject* made = engine::Instantiate("Other/Scenes/IAP", screens->transform());
        EXPECT_NE(made, nullptr);
        // A frame runs before Instance is used, so the new screen has had its first update.
        engine.step();
        return *IAP_Scenes::Instance;
    }
    // Gives null when the tab has no panel or its panel holds no pass page, so callers assert on
    // the result before using it.
    static IAP_Dungeon* passPage(int tab) {
        engine::GameObject* panel = IAP_Scenes::Instance->panelOf(tab);
        return panel ? panel->getComponentInChildren<IAP_Dungeon>(true) : nullptr;
    }
    /// The shown cards of a package tab's list (recycled cards out of use are hidden).
    static std::size_t cardsOn(int tab) {
        engine::GameObject* panel = IAP_Scenes::Instance->panelOf(tab);
        auto* list = panel ? panel->getComponentInChildren<IAP_ContentPacket>(true) : nullptr;
        // A tab without a panel or without a package list counts as no cards, which lets the
        // routing test call this for answers of every kind.
        if (!list) return 0;
        std::size_t cards = 0;
        // Each child adds 1 only if it is not being destroyed, is active and is a package card.
        for (engine::Transform* child : list->Content.get()->transform()->children())
            cards += !child->gameObject()->isDestroyFlagged() &&
                     child->gameObject()->activeSelf() &&
                     child->gameObject()->getComponent<IAP_PacketPrefabs>();
        return cards;
    }
    // The counterpart of passPage for event boards, found by offer id in the router. An entry can
    // outlast its object, so both the entry and the object are checked before the search.
    IAP_Dungeon* passView(const std::string& id) const {
        const auto found = router->dicsIAP_UI.find(id);
        if (found == router->dicsIAP_UI.end() || !found->second.get()) return nullptr;
        return found->second.get()->getComponentInChildren<IAP_Dungeon>(true);
    }
    std::int64_t balance(const char* id) const {
        const auto record = CacheManager::Moneys.Dict()->find(id);
        // -1 stands for no record at all, which keeps it apart from a balance of 0.
        return record ? record->amount : -1;
    }

    // Optional, so that the hooks can be installed after the base SetUp and dropped before the
    // base TearDown.
    std::optional<shop_test::ShopStartupInPlace> shopStartup;
};

TEST_F(IAPHandleTest, InfoAnswersGoToTheScreenOfTheirId) {
    const std::string list =
        R"(, "list": [{"id": "first_purchase", "refresh": 0, "exsist": 1, "count": 2, "isSale": false}])";
    // The inner id is "anese_7_day" whatever the outer id is. Finding it on a pass page proves
    // that this pack arrived, and routing cannot have used it.
    const std::string pack = R"(, "pack": {"id": "anese_7_day", "point": 2, "reward": []})";
    struct Case {
        const char* id;
        std::string body;
        const char* board;  // the purchase-event board created, if any
        const char* tab;    // the store tab the answer is shown on, if any
        std::size_t cards;  // tab 42's cards
        int passTab;        // the pass page that shows the answer's pack, if any
    };
    // The outer id alone decides. "welcome" gets its own board although its pack says
    // "anese_7_day", "tab42" shows its one package as a card, and tabs 43 to 45 show the pack on
    // their pass pages. "tab40" opens no board and no tab.
    const std::vector<Case> cases = {
        {"first_purchase", list, "first_purchase", "", 0, 0},
        {"tab42", list, nullptr, "tab42", 1, 0},
        {"anese_7_day", pack, "anese_7_day", "", 0, 0},
        {"welcome", pack, "welcome", "", 0, 0},
        {"tab43", pack, nullptr, "tab43", 0, 43},
        {"tab44", pack, nullptr, "tab44", 0, 44},
        {"tab45", pack, nullptr, "tab45", 0, 45},
        {"tab40", list, nullptr, "", 0, 0},
    };
    IAP_Scenes& store = openStoreScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Boards and the current tab are emptied before each answer, so whatever is found
        // afterwards comes from this case.
        router->dicsIAP_UI.clear();
        store.currentTab.clear();
        IAPHandle::onMessage(answer(R"({"cmdid": 30000, "ec:short": 0, "id": ")" +
                                    std::string(c.id) + "\"" + c.body + "}"));
        EXPECT_EQ(store.currentTab, c.tab);
        EXPECT_EQ(cardsOn(42), c.cards);
        if (c.board) {
            EXPECT_EQ(router->dicsIAP_UI.size(), 1u);
            EXPECT_TRUE(router->dicsIAP_UI.contains(c.board));
        } else {
            EXPECT_TRUE(router->dicsIAP_UI.empty());
        }
        if (c.passTab) {
            ASSERT_NE(passPage(c.passTab), nullptr);
            EXPECT_EQ(passPage(c.passTab)->iAPDungeon.idPacket, "anese_7_day");
        }
        if (c.cards) store.OnHandlePackages(42, {});  // the next case starts with no cards
    }
}

TEST_F(IAPHandleTest, TabAnswersWithoutTheStoreScreenAreDropped) {
    testing_support::ScopedLogCapture log;
    // One package list and one pass, so both kinds of tab answer are covered. Each logs one line,
    // and neither creates the screen.
    IAPHandle::onMessage(answer(R"({"cmdid": 30000, "ec:short": 0, "id": "tab36", "list": []})"));
    IAPHandle::onMessage(answer(passAnswer("tab44", 5, false, "[]")));
    EXPECT_EQ(log.countContaining("the store screen is not open"), 2);
    EXPECT_EQ(IAP_Scenes::Instance, nullptr);
}

TEST_F(IAPHandleTest, PassFlagsFollowTheTiersInAscendingOrder) {
    // The tiers arrive as 50, 30, 10 and are sorted by points, so the flag lists below read as 10,
    // 30, 50. With 30 points the first two tiers are unlocked: a tier is reached when its points
    // are equalled, not only when they are passed.
    const M_IAPDungeon pass = IAPHandle::getInfoDungeonPacket(
        answer(passAnswer("tab45", 30, true,
                          R"([{"point": 50, "free": false, "predium": false},
            {"point": 30, "free": true, "predium": false},
            {"point": 10, "free": true, "predium": true}])")));
    EXPECT_EQ(pass.IDTab, "tab45");
    EXPECT_EQ(pass.idPacket, "prestige1");
    EXPECT_EQ(pass.TimeReset, 600);
    EXPECT_EQ(pass.TimeDissaptimeStampDispear, 900);
    EXPECT_TRUE(pass.isSale);
    EXPECT_TRUE(pass.isUnlockPredium);
    EXPECT_EQ(pass.rewardFreeRecived, (std::vector<bool>{true, true, false}));
    // Only the 10-point tier had its premium reward taken, and it comes first after sorting.
    EXPECT_EQ(pass.rewardPrediumRecived, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(pass.rewardFreeUnlock, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(pass.rewardPrediumUnlock, (std::vector<bool>{true, true, false}));

    // The tier whose point is a text is skipped, which leaves 10, 30 and 50. Free rewards still
    // unlock by points, but without the premium flag no premium reward does, however many points
    // there are.
    const M_IAPDungeon free = IAPHandle::getInfoDungeonPacket(answer(passAnswer(
        "tab45", 30, false, R"([{"point": 10}, {"point": "bad"}, {"point": 30}, {"point": 50}])")));
    EXPECT_EQ(free.rewardFreeUnlock, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(free.rewardPrediumUnlock, (std::vector<bool>{false, false, false}));
    // The tab-45 pass leaves both point currencies alone.
    EXPECT_EQ(balance("RES1017"), -1);
    EXPECT_EQ(balance("RES1018"), -1);
}

TEST_F(IAPHandleTest, PassPointsOfTabs43And44GoIntoTheCurrencyCache) {
    // The returned record is ignored; the call is made for its side effect on the currency cache.
    // Tab 43 writes RES1017 and tab 44 writes RES1018.
    IAPHandle::getInfoDungeonPacket(answer(passAnswer("tab43", 120, false, "[]")));
    IAPHandle::getInfoDungeonPacket(answer(passAnswer("tab44", 70, false, "[]")));
    EXPECT_EQ(balance("RES1017"), 120);
    EXPECT_EQ(balance("RES1018"), 70);
    // The server's points replace the cached ones: 120 followed by 5 gives 5, not 125.
    IAPHandle::getInfoDungeonPacket(answer(passAnswer("tab43", 5, false, "[]")));
    EXPECT_EQ(balance("RES1017"), 5);
}

TEST_F(IAPHandleTest, PackageListKeepsTheServersCountsInOrder) {
    // Counts of -1 pass through unchanged, without being clamped to 0, and "count" becomes maxBuy.
    // An entry without rewards gets the free type NONE and an empty item list.
    const auto packages = IAPHandle::getInfoNormalPacket(answer(R"({"list": [
        {"id": "sky_daily_1", "refresh": 30, "exsist": -1, "count": 3, "isSale": true},
        {"id": "sky_daily_3", "refresh": 0, "exsist": 2, "count": -1, "isSale": false}]})"));
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(packages[0].id, "sky_daily_1");
    EXPECT_EQ(packages[0].refresh, 30);
    EXPECT_EQ(packages[0].exsist, -1);
    EXPECT_EQ(packages[0].maxBuy, 3);
    EXPECT_TRUE(packages[0].isSale);
    EXPECT_EQ(packages[1].exsist, 2);
    EXPECT_EQ(packages[1].maxBuy, -1);
    EXPECT_EQ(packages[1].freeType, M_IAPPackage::FreeType::NONE);
    EXPECT_TRUE(packages[1].listItem.empty());
}

TEST_F(IAPHandleTest, ClaimKindsReadByNameOrNumber) {
    // A name or the whole number of a kind is accepted. "7" matches no kind and "3a" is not wholly
    // a number, so both fall back to NORMAL, as do an unknown word and an empty text.
    const std::vector<std::pair<const char*, ClaimType>> cases = {
        {"ALL", ClaimType::ALL},
        {"3", ClaimType::ALL},
        {"x", ClaimType::NORMAL},
        {"", ClaimType::NORMAL},
        {"7", ClaimType::NORMAL},
        {"3a", ClaimType::NORMAL},
        {"VIP", ClaimType::VIP},
        {"4", ClaimType::ACTIVE_PREDIUM},
        {"NORMAL_VIP", ClaimType::NORMAL_VIP},
    };
    for (const auto& [text, type] : cases)
        EXPECT_EQ(IAP_DungeonItem::parseClaimType(text), type) << text;
    // Writing gives the number and not the name, so ALL becomes "3", which the parser above reads
    // back as ALL.
    EXPECT_EQ(IAP_DungeonItem::claimTypeText(ClaimType::ALL), "3");
    EXPECT_EQ(IAP_DungeonItem::claimTypeText(ClaimType::NORMAL), "0");
}

TEST_F(IAPHandleTest, ClaimAnswersReachThePassPagesAndTheBoards) {
    openStoreScreen();
    IAP_Dungeon* sky = passPage(44);
    IAP_Dungeon* prestige = passPage(43);
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(prestige, nullptr);
    for (IAP_Dungeon* page : {sky, prestige}) {
        // Both tiers are within the 50 points, and the premium flags start false so that any
        // change can be seen.
        page->iAPDungeon.listAchievment = {{.point = 0}, {.point = 40}};
        page->iAPDungeon.Point = 50;
        page->iAPDungeon.rewardPrediumUnlock = {false, false};
    }
    // Builds a claim answer; the type is sent as text and may be a name or a number.
    const auto claim = [](const char* product, int position, const char* type) {
        IAPHandle::onMessage(answer(
            std::string(R"({"cmdid": 30002, "ec:short": 0, "productId": ")") + product +
            R"(", "position": )" + std::to_string(position) + R"(, "type": ")" + type + "\"}"));
    };
    // The "_sale" product belongs to the same pass as "prestige2", on tab 44. Position 40 is
    // matched against the tiers' points and not used as an index, so the second tier is unlocked
    // and the page on tab 43 stays as it was.
    claim("prestige2_sale", 40, "ALL");
    EXPECT_EQ(sky->iAPDungeon.rewardPrediumUnlock, (std::vector<bool>{false, true}));
    EXPECT_EQ(prestige->iAPDungeon.rewardPrediumUnlock, (std::vector<bool>{false, false}));
    // Type 4 is ACTIVE_PREDIUM: it sets the premium flag and unlocks the tiers already reached.
    // With 50 points these are 0 and 40, even though the position is 0.
    claim("prestige1", 0, "4");
    EXPECT_TRUE(prestige->iAPDungeon.isUnlockPredium);
    EXPECT_EQ(prestige->iAPDungeon.rewardPrediumUnlock, (std::vector<bool>{true, true}));
    EXPECT_FALSE(sky->iAPDungeon.isUnlockPredium);
    claim("level_x", 0, "4");  // no pass of the store
    EXPECT_FALSE(sky->iAPDungeon.isUnlockPredium);

    // A pack bought and a check-in claimed, on their boards.
    IAPHandle::onMessage(answer(R"({"cmdid": 30000, "ec:short": 0, "id": "anese_7_day",
        "pack": {"id": "anese_7_day", "point": 0, "reward": []}})"));
    IAP_Dungeon* packView = passView("anese_7_day");
    ASSERT_NE(packView, nullptr);
    // The tiers' points equal their indexes here, so position 1 means the second tier either way.
    // Activating the pack below unlocks that tier alone, and the first one stays locked.
    packView->iAPDungeon.listAchievment = {{.point = 0}, {.point = 1}};
    packView->iAPDungeon.rewardPrediumUnlock = {false, false};
    packView->iAPDungeon.rewardPrediumRecived = {false, false};
    IAPHandle::onMessage(answer(
        R"({"cmdid": 30002, "ec:short": 0, "productId": "anese_7_day", "position": 1, "type": "4"})"));
    EXPECT_TRUE(packView->iAPDungeon.isUnlockPredium);
    EXPECT_EQ(packView->iAPDungeon.rewardPrediumUnlock, (std::vector<bool>{false, true}));
    // Type 1 on the same position marks the premium reward as received, after the activation above
    // had unlocked it.
    IAPHandle::onMessage(answer(
        R"({"cmdid": 30002, "ec:short": 0, "productId": "anese_7_day", "position": 1, "type": "1"})"));
    EXPECT_EQ(packView->iAPDungeon.rewardPrediumRecived, (std::vector<bool>{false, true}));

    IAPHandle::onMessage(answer(R"({"cmdid": 30000, "ec:short": 0, "id": "welcome",
        "pack": {"id": "welcome", "point": 0, "reward": []}})"));
    IAP_Dungeon* checkInView = passView("welcome");
    ASSERT_NE(checkInView, nullptr);
    // Two days are open and the first is already taken. The ALL claim below takes the open second
    // day and leaves the third alone, because it is locked, although the answer names position 2.
    checkInView->iAPDungeon.rewardFreeUnlock = {true, true, false};
    checkInView->iAPDungeon.rewardFreeRecived = {true, false, false};
    IAPHandle::onMessage(answer(
        R"({"cmdid": 30002, "ec:short": 0, "productId": "welcome", "position": 2, "type": "3"})"));
    EXPECT_EQ(checkInView->iAPDungeon.rewardFreeRecived, (std::vector<bool>{true, true, false}));
}

TEST_F(IAPHandleTest, SpecialOffersLeaveListedIdsOutOfTheExileAndOpenTheStripOnce) {
    // The strip has to exist before the offers arrive, as the checks read the banners of this very
    // instance.
    engine::Instantiate(seven_day_templates::kOfferStrip, homeGame->transform());
    IAPEvent* strip = IAPEvent::Instance;
    ASSERT_NE(strip, nullptr);
    // The reference return type is written out because a deduced one would be a plain value, and
    // the lambda would try to copy the banner. After an unknown id the front banner is returned,
    // since ADD_FAILURE does not stop the test.
    const auto banner = [strip](const std::string& id) -> SpecialEventBannerPrf& {
        for (const DicObjSpecial& entry : strip->dicObj)
            if (entry.name == id) return *entry.obj.get();
        ADD_FAILURE() << "no banner " << id;
        return *strip->dicObj.front().obj.get();
    };
    const auto shownBanner = [&](const char* id) { return shown(banner(id).btn->gameObject()); };
    const auto locked = [&](const char* id) { return shown(banner(id).LockImg); };
    // "first_purchase" is both listed and exiled: it stays open, even with a time of 0.
    // "samson_7_day" is only exiled and hides, and "sale" comes only as a notice, so it is visible
    // but locked.
    const auto offers = answer(R"({"cmdid": 30003, "ec:short": 0,
        "list": [{"id": "anese_7_day", "time": 60}, {"id": "first_purchase", "time": 0}],
        "exile:textArray": ["first_purchase", "samson_7_day"],
        "noti": [{"id": "sale", "time": 5}]})");
    IAPHandle::onMessage(offers);
    for (const char* listed : {"anese_7_day", "first_purchase"}) {
        EXPECT_TRUE(shownBanner(listed)) << listed;
        EXPECT_FALSE(locked(listed)) << listed;
    }
    EXPECT_FALSE(shownBanner("samson_7_day"));
    EXPECT_TRUE(shownBanner("sale"));
    EXPECT_TRUE(locked("sale")) << "a notice only, not an offer";
    EXPECT_TRUE(shown(strip->Parent));
    EXPECT_FALSE(CacheManager::isShowSpecialEvent);

    // The strip is closed by hand and the same answer repeated. The first answer turned
    // isShowSpecialEvent off, so this one updates the banners without opening the strip.
    strip->showContentBanner(false);
    IAPHandle::onMessage(offers);
    EXPECT_FALSE(shown(strip->Parent)) << "opens by itself once per flag";

    // An answer replaces the earlier state instead of adding to it: the missing exile list brings
    // "samson_7_day" back, and "anese_7_day" is locked because it is no longer listed.
    IAPHandle::onMessage(answer(R"({"cmdid": 30003, "ec:short": 0, "list": []})"));
    EXPECT_TRUE(shownBanner("samson_7_day")) << "nothing exiled any more";
    EXPECT_TRUE(locked("anese_7_day"));
}

TEST_F(IAPHandleTest, AnErrorAnswerIsOneToastAndNothingElse) {
    IAP_Scenes& store = openStoreScreen();
    // A free package with one reward is put on tab 36 and its card clicked, which leaves one
    // purchase waiting in listPackage for the 30001 answers below.
    M_IAPPackage offer;
    offer.id = "sky_daily_1";
    offer.maxBuy = 1;
    offer.freeType = M_IAPPackage::FreeType::Free;
    offer.listItem = {shop_test::reward("MON1000", 50)};
    store.OnHandlePackages(36, {offer});
    IAP_ContentPacket* list = store.panelOf(36)->getComponentInChildren<IAP_ContentPacket>(true);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->Content->transform()->children().empty());
    list->Content->transform()
        ->children()
        .front()
        ->gameObject()
        ->getComponent<IAP_PacketPrefabs>()
        ->onClick();
    ASSERT_EQ(store.listPackage.size(), 1u);
    testing_support::ScopedLogCapture log;
    // An error on the tab request and one on the purchase give one toast each. The waiting
    // purchase stays in the list, and no reward popup opens.
    IAPHandle::onMessage(answer(R"({"cmdid": 30000, "ec:short": 1313, "id": "tab36"})"));
    IAPHandle::onMessage(
        answer(R"({"cmdid": 30001, "ec:short": 1313, "productId": "sky_daily_1"})"));
    EXPECT_EQ(toasts().size(), 2u);
    EXPECT_TRUE(log.contains("Insufficient Resources"));
    EXPECT_EQ(store.listPackage.size(), 1u) << "a refused purchase credits nothing";
    EXPECT_TRUE(popups().empty());
    // The same purchase now succeeds: no further toast, the waiting entry is removed and one popup
    // shows the reward.
    IAPHandle::onMessage(
        answer(R"({"cmdid": 30001, "ec:short": 0, "productId": "sky_daily_1", "timeR": 5})"));
    EXPECT_EQ(toasts().size(), 2u);
    EXPECT_TRUE(store.listPackage.empty());
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(IAPHandleTest, PurchaseAnswersAndRequestsAreLoggedByTheirHarmlessKeysOnly) {
    openStoreScreen();
    testing_support::ScopedLogCapture log;
    // Receipt material under names no mask would guess, at the top and nested in a list.
    IAPHandle::onMessage(answer(R"({"cmdid": 30001, "ec:short": 0, "productId": "sky_daily_1",
        "orderId": "GPA.0077", "Payload": "{\"json\": \"p-77\"}", "json": "j-77",
        "sig": "s-77", "list": [{"id": "MON1000", "Receipt2": "r-77"}]})"));
    IAPSendUtil::SendBuyPacket({.productId = "sky_daily_1",
                                .pf = "android",
                                .packageName = "com.kestru.quorlith",
                                .purchaseToken = "tok-77",
                                .transactionID = "GPA.0078"});
    // Both log lines must exist first; otherwise the checks for absent values would pass on an
    // empty log.
    ASSERT_EQ(log.countContaining("iap_store purchase: "), 1);
    ASSERT_EQ(log.countContaining("iap_store request: "), 1);
    // The values differ from one another, so a failure names the field that came through. "tok-77"
    // and "GPA.0078" come from the request, the others from the answer.
    for (const char* secret : {"GPA.0077", "p-77", "j-77", "s-77", "r-77", "tok-77", "GPA.0078"})
        EXPECT_FALSE(log.contains(secret)) << secret;
    // Keys of hidden values stay in the log with a marker as their value, while the product, item
    // and package names remain readable.
    for (const char* shown : {"productId: \"sky_daily_1\"", "orderId: \"<hidden>\"",
                              "sig: \"<hidden>\"", "id: \"MON1000\"", "packageName: \"com.kestru"})
        EXPECT_TRUE(log.contains(shown)) << shown;
}

}  // namespace
