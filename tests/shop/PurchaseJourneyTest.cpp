// A paid purchase on the whole road against the local server: the stand-in store's receipt
// goes out with its five texts; a request the server leaves unanswered tells the player after
// its time-out, goes again once after the re-login that follows a dropped connection, and the
// server's answer and money push credit it, while the log holds none of the purchase's secrets.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "connection/AnalyticsManager.h"
#include "connection/StartupFixture.h"
#include "devserver/Scenario.h"
#include "items/ItemsStartup.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/EventLog.h"
#include "shell/GameManager.h"
#include "shell/TempNoti.h"
#include "shop/IAPManager.h"
#include "shop/ShopStartup.h"
#include "support/LogCapture.h"

namespace {

using connection_test::StartupFixture;

devserver::ScriptedStep reply(std::string json, std::vector<devserver::ScriptedPush> pushes = {}) {
    return {.replyJson = std::move(json), .pushes = std::move(pushes)};
}

class PurchaseJourneyTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        IAPManager::Instance().reset();
        engine::sdk::eventLog().clear();
        registerItemsFeatures();
        registerShopFeatures();
        engine::PlayerPrefs::SetString("loginToken", "key-1");
        ASSERT_TRUE(server->setReply(
            "bag", 20020, R"({"ec:short": 0, "list": [{"id": "MON1000", "amount:long": 10}]})"));
        const devserver::ScriptedPush diamonds{"bag", R"({"cmdid": 1011, "ec:short": 0,
                       "cmoney": [{"mType": "MON1000", "money:long": 110}]})"};
        ASSERT_TRUE(server->setScript(
            "iap_store", 30001,
            {.steps = {devserver::ScriptedStep{},
                       reply(R"({"ec:short": 0, "productId": "sky_diamond_100", "timeR": 0})",
                             {diamonds})}}));
        ASSERT_TRUE(server->setScript(
            "iap_store", 30002,
            {.steps = {reply(R"({"ec:short": 0, "productId": "prestige1", "position": 0,
                                "type": "4"})")}}));
    }
    void TearDown() override {
        IAPManager::Instance().reset();
        StartupFixture::TearDown();
    }

    static engine::sdk::Store& store() { return engine::sdk::services().store; }
    static bool loggedIn() { return SmartFoxConnection::Instance->isLoggedIn; }
    static std::int64_t diamonds() {
        const auto* balances = CacheManager::Moneys.Dict();
        const auto record = balances ? balances->find("MON1000") : nullptr;
        return record ? record->amount : -1;
    }
    /// A toast on screen with this text.
    static bool noticeShown(const std::string& text) {
        if (!GameManager::instance) return false;
        for (engine::Transform* child : GameManager::instance->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>())
                if (!child->gameObject()->isDestroyFlagged() && toast->tempNotiText == text)
                    return true;
        return false;
    }
    std::vector<devserver::ReceivedRequest> purchasesOf(std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == "iap_store" && request.cmdid == cmdid)
                found.push_back(request);
        return found;
    }
};

TEST_F(PurchaseJourneyTest, AnUnansweredPurchaseGoesAgainAfterTheReloginAndIsCredited) {
    engine::log::setMinimumLevel(engine::LogLevel::Debug);
    testing_support::ScopedLogCapture log;
    engine::GameObject::create("Analytics")->addComponent<AnalyticsManager>();
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    ASSERT_TRUE(frameUntil([] { return IAPManager::Instance().dicsProducts.size() == 49; }));
    EXPECT_EQ(IAPManager::Instance().dicsProducts.at("sky_diamond_100").localizedPriceString,
              "$99.99");
    ASSERT_TRUE(frameUntil([] { return diamonds() == 10; }));

    // A pass: answered at once with its premium activated.
    IAPManager::Instance().BuyProductsWithoutInit("prestige1");
    ASSERT_TRUE(frameUntil([this] { return purchasesOf(30002).size() == 1; }));
    ASSERT_TRUE(frameUntil([] {
        return store().pendingCount() == 0 && IAPManager::Instance().pendingRequestCount() == 0;
    }));
    EXPECT_EQ(purchasesOf(30002).front().params.getText("productId"), "prestige1");

    // Diamonds: the first request is never answered.
    IAPManager::Instance().BuyProductsWithoutInit("sky_diamond_100");
    ASSERT_TRUE(frameUntil([this] { return purchasesOf(30001).size() == 1; }));
    const engine::ParamObject sent = purchasesOf(30001).front().params;
    EXPECT_EQ(sent.getText("pf"), "Android");
    EXPECT_EQ(sent.getText("packageName"), "com.kestru.quorlith");
    EXPECT_EQ(sent.getText("productId"), "sky_diamond_100");
    const std::string token = sent.getText("purchaseToken");
    const std::string transaction = sent.getText("transactionID");
    EXPECT_FALSE(token.empty());
    EXPECT_FALSE(transaction.empty());
    engine.step(5);
    EXPECT_EQ(store().pendingCount(), 1);
    EXPECT_EQ(IAPManager::Instance().pendingRequestCount(), 1u);

    // Unanswered past the time-out: the player is told, and the purchase stays kept.
    EXPECT_FALSE(noticeShown(GameManager::Translate("purchase_pending")));
    engine.runFor(29.0);
    EXPECT_FALSE(noticeShown(GameManager::Translate("purchase_pending"))) << "not yet";
    ASSERT_TRUE(frameUntil([] { return noticeShown(GameManager::Translate("purchase_pending")); }));
    EXPECT_EQ(log.countContaining("sky_diamond_100 unanswered after 30000 ms"), 1);
    EXPECT_EQ(store().pendingCount(), 1);
    EXPECT_EQ(IAPManager::Instance().pendingRequestCount(), 1u);
    EXPECT_EQ(purchasesOf(30001).size(), 1u);

    server->disconnectAll("unknown");
    ASSERT_TRUE(frameUntil([] { return !loggedIn(); }));
    const bool back = frameUntil([] { return loggedIn(); });
    if (!back)
        for (const auto& line : log.lines())
            if (line.level >= engine::LogLevel::Info) std::cerr << line.message << "\n";
    ASSERT_TRUE(back);
    ASSERT_TRUE(frameUntil([this] { return purchasesOf(30001).size() == 2; }));
    EXPECT_EQ(purchasesOf(30001).back().params.getText("transactionID"), transaction);
    ASSERT_TRUE(frameUntil([] { return store().pendingCount() == 0 && diamonds() == 110; }));
    EXPECT_EQ(IAPManager::Instance().pendingRequestCount(), 0u);
    engine.step(5);
    EXPECT_EQ(purchasesOf(30001).size(), 2u) << "sent once more, not again";

    const auto* product = store().product("sky_diamond_100");
    ASSERT_NE(product, nullptr);
    const auto payload = IAPManager::readReceipt(product->receipt);
    ASSERT_TRUE(payload);
    for (const std::string& secret : {token, transaction, payload->signature})
        EXPECT_FALSE(log.contains(secret)) << "a purchase secret was logged";
    EXPECT_TRUE(log.contains("receipt of"));
    // Analytics got each purchase with its data and signature (it refuses one without).
    EXPECT_EQ(engine::sdk::eventLog().find("publisher", "purchase").size(), 2u);
}

TEST_F(PurchaseJourneyTest, APurchaseTheServerRefusesIsFinishedAndNeverSentAgain) {
    // The refusal names no product: it answers the oldest request awaiting one.
    ASSERT_TRUE(server->setScript("iap_store", 30001, {.steps = {reply(R"({"ec:short": 1313})")}}));
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    ASSERT_TRUE(frameUntil([] { return IAPManager::Instance().dicsProducts.size() == 49; }));

    IAPManager::Instance().BuyProductsWithoutInit("sky_diamond_100");
    ASSERT_TRUE(frameUntil([this] { return purchasesOf(30001).size() == 1; }));
    ASSERT_TRUE(frameUntil([] { return IAPManager::Instance().pendingRequestCount() == 0; }));
    EXPECT_EQ(store().pendingCount(), 0) << "the store still offers the refused purchase";

    server->disconnectAll("unknown");
    ASSERT_TRUE(frameUntil([] { return !loggedIn(); }));
    ASSERT_TRUE(frameUntil([] { return loggedIn(); }));
    engine.step(10);
    EXPECT_EQ(purchasesOf(30001).size(), 1u) << "a refused purchase went out again";
}

}  // namespace
