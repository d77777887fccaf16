// The store's answers: where each 30000 id goes, the pass record built from an answer, claim
// kinds, the special-offer list, claim answers on the boards and the error form.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamObject.h"
#include "shell/RouterFixture.h"
#include "shop/IAPEvent.h"
#include "shop/IAPHandle.h"
#include "shop/IAPSendUtil.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "support/LogCapture.h"

namespace {

using ClaimType = IAP_DungeonItem::ClaimType;
using shell_test::RouterFixture;

engine::ParamObject answer(const std::string& json) {
    std::string error;
    auto params = engine::ParamObject::fromAnnotatedJson(json, &error);
    EXPECT_TRUE(params) << error << " in " << json;
    return params ? *params : engine::ParamObject{};
}

/// A pass answer under `id` for "pack" with these points, premium flag and "reward" array.
std::string passAnswer(const std::string& id, int point, bool predium, const std::string& reward) {
    return R"({"cmdid": 30000, "ec:short": 0, "id": ")" + id + R"(", "pack": {"predium": )" +
           (predium ? "true" : "false") + R"(, "point": )" + std::to_string(point) +
           R"(, "id": "prestige1", "timeStampRefresh": 600, "timeStampDispear": 900,
              "isSale": true, "reward": )" +
           reward + "}}";
}

engine::GameObject* boardWith(const char* name, bool pass) {
    engine::GameObject* root = engine::GameObject::create(name);
    engine::GameObject* view = engine::GameObject::create("View");
    view->transform()->setParent(root->transform(), false);
    if (pass) {
        view->addComponent<IAP_Dungeon>();
    } else {
        view->addComponent<IAP_PacketPrefabs>();
    }
    return root;
}

class IAPHandleTest : public RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        engine::Templates::add("Other/Scenes/7_Days/first_purchase",
                               [](const engine::Template&) { return boardWith("fp", false); });
        engine::Templates::add("Other/Scenes/7_Days/anese_7_day",
                               [](const engine::Template&) { return boardWith("anese", true); });
        engine::Templates::add("Other/Scenes/7_Days/welcome",
                               [](const engine::Template&) { return boardWith("welcome", true); });
        IAPHandle::screens.storePackageTab = [this](const std::string& tab, auto packages) {
            calls.push_back("packages " + tab + " " + std::to_string(packages.size()));
        };
        IAPHandle::screens.storePassTab = [this](const std::string& tab, M_IAPDungeon pass) {
            calls.push_back("pass " + tab + " " + pass.idPacket);
        };
        IAPHandle::screens.storePassClaimed = [this](int pass, int position, ClaimType type) {
            calls.push_back("claim " + std::to_string(pass) + " " + std::to_string(position) + " " +
                            IAP_DungeonItem::claimTypeText(type));
        };
        IAPHandle::screens.specialOffers = [this](const auto& offers, const auto& exile) {
            shownOffers = offers;
            exiled = exile;
        };
        CacheManager::Moneys.Init();
    }
    void TearDown() override {
        IAPHandle::screens = {};
        CacheManager::Moneys.Clear();
        CacheManager::isShowSpecialEvent = true;
        RouterFixture::TearDown();
    }
    void openStoreScreen() { child(screens, "IAP", true)->addComponent<IAP_Scenes>(); }
    IAP_Dungeon* passView(const std::string& id) const {
        const auto found = router->dicsIAP_UI.find(id);
        if (found == router->dicsIAP_UI.end() || !found->second.get()) return nullptr;
        return found->second.get()->getComponentInChildren<IAP_Dungeon>(true);
    }
    std::int64_t balance(const char* id) const {
        const auto record = CacheManager::Moneys.Dict()->find(id);
        return record ? record->amount : -1;
    }

    std::vector<std::string> calls;
    std::vector<IAPHandle::SpecialOffer> shownOffers;
    std::vector<std::string> exiled;
};

TEST_F(IAPHandleTest, InfoAnswersGoToTheScreenOfTheirId) {
    const std::string list =
        R"(, "list": [{"id": "first_purchase", "refresh": 0, "exsist": 1, "count": 2, "isSale": false}])";
    const std::string pack = R"(, "pack": {"id": "anese_7_day", "point": 2, "reward": []})";
    struct Case {
        const char* id;
        std::string body;
        const char* board;  // the purchase-event board created, if any
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"first_purchase", list, "first_purchase", {}},
        {"tab42", list, nullptr, {"packages tab42 1"}},
        {"anese_7_day", pack, "anese_7_day", {}},
        {"welcome", pack, "welcome", {}},
        {"tab43", pack, nullptr, {"pass tab43 anese_7_day"}},
        {"tab40", list, nullptr, {}},
    };
    openStoreScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        calls.clear();
        router->dicsIAP_UI.clear();
        IAPHandle::onMessage(answer(R"({"cmdid": 30000, "ec:short": 0, "id": ")" +
                                    std::string(c.id) + "\"" + c.body + "}"));
        EXPECT_EQ(calls, c.calls);
        if (c.board) {
            EXPECT_EQ(router->dicsIAP_UI.size(), 1u);
            EXPECT_TRUE(router->dicsIAP_UI.contains(c.board));
        } else {
            EXPECT_TRUE(router->dicsIAP_UI.empty());
        }
    }
}

TEST_F(IAPHandleTest, TabAnswersWithoutTheStoreScreenAreDropped) {
    testing_support::ScopedLogCapture log;
    IAPHandle::onMessage(answer(R"({"cmdid": 30000, "ec:short": 0, "id": "tab36", "list": []})"));
    IAPHandle::onMessage(answer(passAnswer("tab44", 5, false, "[]")));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.contains("the store screen is not open"));
}

TEST_F(IAPHandleTest, PassFlagsFollowTheTiersInAscendingOrder) {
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
    EXPECT_EQ(pass.rewardPrediumRecived, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(pass.rewardFreeUnlock, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(pass.rewardPrediumUnlock, (std::vector<bool>{true, true, false}));

    const M_IAPDungeon free = IAPHandle::getInfoDungeonPacket(answer(passAnswer(
        "tab45", 30, false, R"([{"point": 10}, {"point": "bad"}, {"point": 30}, {"point": 50}])")));
    EXPECT_EQ(free.rewardFreeUnlock, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(free.rewardPrediumUnlock, (std::vector<bool>{false, false, false}));
    // The tab-45 pass leaves both point currencies alone.
    EXPECT_EQ(balance("RES1017"), -1);
    EXPECT_EQ(balance("RES1018"), -1);
}

TEST_F(IAPHandleTest, PassPointsOfTabs43And44GoIntoTheCurrencyCache) {
    IAPHandle::getInfoDungeonPacket(answer(passAnswer("tab43", 120, false, "[]")));
    IAPHandle::getInfoDungeonPacket(answer(passAnswer("tab44", 70, false, "[]")));
    EXPECT_EQ(balance("RES1017"), 120);
    EXPECT_EQ(balance("RES1018"), 70);
    IAPHandle::getInfoDungeonPacket(answer(passAnswer("tab43", 5, false, "[]")));
    EXPECT_EQ(balance("RES1017"), 5);
}

TEST_F(IAPHandleTest, PackageListKeepsTheServersCountsInOrder) {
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
    EXPECT_EQ(IAP_DungeonItem::claimTypeText(ClaimType::ALL), "3");
    EXPECT_EQ(IAP_DungeonItem::claimTypeText(ClaimType::NORMAL), "0");
}

TEST_F(IAPHandleTest, ClaimAnswersReachThePassPagesAndTheBoards) {
    openStoreScreen();
    for (const char* type : {"\"ALL\"", "\"3\"", "\"x\""})
        IAPHandle::onMessage(
            answer(std::string(R"({"cmdid": 30002, "ec:short": 0, "productId": "prestige2_sale",
                          "position": 40, "type": )") +
                   type + "}"));
    IAPHandle::onMessage(answer(
        R"({"cmdid": 30002, "ec:short": 0, "productId": "prestige1", "position": 0, "type": "4"})"));
    IAPHandle::onMessage(answer(
        R"({"cmdid": 30002, "ec:short": 0, "productId": "level_x", "position": 0, "type": "1"})"));
    EXPECT_EQ(calls, (std::vector<std::string>{"claim 44 40 3", "claim 44 40 3", "claim 44 40 0",
                                               "claim 43 0 4"}));

    // A pack bought and a check-in claimed, on their boards.
    M_IAPDungeon pack;
    pack.IDTab = "anese_7_day";
    router->OnHandleIAPEvent(pack, false);
    IAP_Dungeon* packView = passView("anese_7_day");
    ASSERT_NE(packView, nullptr);
    packView->iAPDungeon.listAchievment = {{.point = 0}, {.point = 1}};
    packView->iAPDungeon.rewardPrediumUnlock = {false, false};
    packView->iAPDungeon.rewardPrediumRecived = {false, false};
    IAPHandle::onMessage(answer(
        R"({"cmdid": 30002, "ec:short": 0, "productId": "anese_7_day", "position": 1, "type": "4"})"));
    EXPECT_TRUE(packView->iAPDungeon.isUnlockPredium);
    EXPECT_EQ(packView->iAPDungeon.rewardPrediumUnlock, (std::vector<bool>{false, true}));
    IAPHandle::onMessage(answer(
        R"({"cmdid": 30002, "ec:short": 0, "productId": "anese_7_day", "position": 1, "type": "1"})"));
    EXPECT_EQ(packView->iAPDungeon.rewardPrediumRecived, (std::vector<bool>{false, true}));

    M_IAPDungeon checkIn;
    checkIn.IDTab = "welcome";
    router->OnHandleIAPEvent(checkIn, true);
    IAP_Dungeon* checkInView = passView("welcome");
    ASSERT_NE(checkInView, nullptr);
    checkInView->iAPDungeon.rewardFreeUnlock = {true, true, false};
    checkInView->iAPDungeon.rewardFreeRecived = {true, false, false};
    IAPHandle::onMessage(answer(
        R"({"cmdid": 30002, "ec:short": 0, "productId": "welcome", "position": 2, "type": "3"})"));
    EXPECT_EQ(checkInView->iAPDungeon.rewardFreeRecived, (std::vector<bool>{true, true, false}));
}

TEST_F(IAPHandleTest, SpecialOffersLeaveListedIdsOutOfTheExileAndOpenTheStripOnce) {
    engine::GameObject* banner = child(homeGame, "Banner", true);
    auto* strip = banner->addComponent<IAPEvent>();
    strip->Parent = child(banner, "Panel", false);
    IAPHandle::screens.specialOffers = [this, strip](const auto& offers, const auto& exile) {
        shownOffers = offers;
        exiled = exile;
        strip->isExistSpEvents = !offers.empty();
    };
    const auto offers = answer(R"({"cmdid": 30003, "ec:short": 0,
        "list": [{"id": "anese_7_day", "time": 60}, {"id": "first_purchase", "time": 0}],
        "exile:textArray": ["first_purchase", "samson_7_day"],
        "noti": [{"id": "christmas", "time": 5}]})");
    IAPHandle::onMessage(offers);
    EXPECT_EQ(shownOffers, (std::vector<IAPHandle::SpecialOffer>{{"anese_7_day", 60, false},
                                                                 {"first_purchase", 0, false},
                                                                 {"christmas", 5, true}}));
    EXPECT_EQ(exiled, std::vector<std::string>{"samson_7_day"});
    EXPECT_TRUE(shown(strip->Parent));
    EXPECT_FALSE(CacheManager::isShowSpecialEvent);

    strip->showContentBanner(false);
    IAPHandle::onMessage(offers);
    EXPECT_FALSE(shown(strip->Parent)) << "opens by itself once per flag";

    IAPHandle::onMessage(answer(R"({"cmdid": 30003, "ec:short": 0, "list": []})"));
    EXPECT_TRUE(exiled.empty());
}

TEST_F(IAPHandleTest, AnErrorAnswerIsOneToastAndNothingElse) {
    openStoreScreen();
    IAPHandle::screens.storePackageBought = [this](const std::string& id, int) {
        calls.push_back("bought " + id);
    };
    testing_support::ScopedLogCapture log;
    IAPHandle::onMessage(answer(R"({"cmdid": 30000, "ec:short": 1313, "id": "tab36"})"));
    IAPHandle::onMessage(
        answer(R"({"cmdid": 30001, "ec:short": 1313, "productId": "sky_daily_1"})"));
    IAPHandle::onMessage(
        answer(R"({"cmdid": 30001, "ec:short": 0, "productId": "sky_daily_1", "timeR": 5})"));
    EXPECT_EQ(toasts().size(), 2u);
    EXPECT_TRUE(log.contains("Insufficient Resources"));
    EXPECT_EQ(calls, std::vector<std::string>{"bought sky_daily_1"});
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
    ASSERT_EQ(log.countContaining("iap_store purchase: "), 1);
    ASSERT_EQ(log.countContaining("iap_store request: "), 1);
    for (const char* secret : {"GPA.0077", "p-77", "j-77", "s-77", "r-77", "tok-77", "GPA.0078"})
        EXPECT_FALSE(log.contains(secret)) << secret;
    for (const char* shown : {"productId: \"sky_daily_1\"", "orderId: \"<hidden>\"",
                              "sig: \"<hidden>\"", "id: \"MON1000\"", "packageName: \"com.kestru"})
        EXPECT_TRUE(log.contains(shown)) << shown;
}

}  // namespace
