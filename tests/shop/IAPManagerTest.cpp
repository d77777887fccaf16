// The purchase manager's reading of a paid purchase: the command its product goes out as, the
// receipt's nested texts, and what stays pending with the store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/ServersManager.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Sdk.h"
#include "shop/IAPManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

/// A phone store's receipt: "Payload" and its "json" are JSON texts nested as strings.
std::string receiptWith(bool withPayload) {
    // The texts are built from the inside out, because each level is serialised and then stored as
    // a plain string in the next: purchase into "json", payload into "Payload". The quotes of the
    // purchase are therefore escaped twice by the time the receipt is written.
    engine::ParamObject purchase;
    purchase.putText("orderId", "GPA.0001");
    purchase.putText("packageName", "com.kestru.quorlith");
    purchase.putText("productId", "sky_diamond_100");
    purchase.putText("purchaseToken", "tok-secret-1");
    engine::ParamObject payload;
    payload.putText("json", purchase.toJson());
    payload.putText("signature", "sig-secret-1");
    engine::ParamObject receipt;
    receipt.putText("Store", "GooglePlay");
    receipt.putText("TransactionID", "GPA.0001");
    // Without the payload the result is still valid JSON with a store and a transaction id, so it
    // reaches the missing-payload case and not a parse error.
    if (withPayload) receipt.putText("Payload", payload.toJson());
    return receipt.toJson();
}

class IAPManagerTest : public testing_support::EngineTest {
protected:
    // The manager is one shared instance, so a request kept by one test would still be counted in
    // the next. It is emptied before and after every test.
    void SetUp() override { IAPManager::Instance().reset(); }
    void TearDown() override {
        IAPManager::Instance().reset();
        // A catalogue set on the shared services would otherwise stay for the next test.
        engine::sdk::resetServices();
    }
};

TEST_F(IAPManagerTest, PassesAndSevenDayPacksGoOutAs30002) {
    // The flag says whether the id goes out by the reward command: true stands for 30002, false
    // for 30001. A "_sale" ending does not decide it, since prestige2_sale is true and
    // vip1_1m_sale is false.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"prestige2_sale", true},   {"prestige1", true},        {"anese_7_day", true},
        {"rizirez_7_day", true},    {"sky_diamond_100", false}, {"vip1_1m_sale", false},
        {"appreciation_10", false},
    };
    for (const auto& [id, reward] : cases) {
        EXPECT_EQ(IAPManager::usesRewardCommand(id), reward) << id;
        EXPECT_TRUE(IAPManager::isGameProduct(id)) << id;
    }
    // The "prestige" beginning is not enough to make an id a game product.
    EXPECT_FALSE(IAPManager::isGameProduct("prestige4"));
}

TEST_F(IAPManagerTest, AnEscapedNestedReceiptIsReadAfterCleaning) {
    const std::string receipt = receiptWith(true);
    // This guards the test itself: without an escaped quote in the input, the reading would pass
    // with nothing to clean.
    ASSERT_NE(receipt.find("\\\""), std::string::npos) << "the payload is an escaped text";
    const auto fields = IAPManager::readReceipt(receipt);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->purchase.productId, "sky_diamond_100");
    EXPECT_EQ(fields->purchase.packageName, "com.kestru.quorlith");
    EXPECT_EQ(fields->purchase.purchaseToken, "tok-secret-1");
    EXPECT_EQ(fields->purchase.transactionID, "GPA.0001");
    EXPECT_EQ(fields->signature, "sig-secret-1");
    // Cleaning removes the backslashes and the quotes around the nested object, so the string
    // value of "a" becomes a real object that one parse can read.
    EXPECT_EQ(IAPManager::cleanReceipt(R"({"a":"{\"b\":1}"})"), R"({"a":{"b":1}})");
}

TEST_F(IAPManagerTest, AReceiptWithoutPayloadStaysPendingAndNothingIsKept) {
    // Two different failures must end alike: a well-formed receipt that lacks its payload, and a
    // text that is no JSON.
    for (const std::string& receipt : {receiptWith(false), std::string("not json")}) {
        engine::sdk::StoreProduct product;
        product.definitionId = "sky_diamond_100";
        product.receipt = receipt;
        testing_support::ScopedLogCapture log;
        EXPECT_EQ(IAPManager::Instance().ProcessPurchase(product),
                  engine::sdk::ProcessingResult::Pending);
        EXPECT_EQ(IAPManager::Instance().pendingRequestCount(), 0u);
        EXPECT_FALSE(log.contains("sent as"));
        EXPECT_GE(log.errors(), 1);
        EXPECT_FALSE(log.contains("GPA.0001")) << "the receipt is never logged";
    }
}

TEST_F(IAPManagerTest, AForwardedPurchaseIsKeptUntilTheServerCreditsIt) {
    engine::sdk::StoreProduct product;
    product.definitionId = "sky_diamond_100";
    product.receipt = receiptWith(true);
    testing_support::ScopedLogCapture log;
    IAPManager& manager = IAPManager::Instance();
    // Pending is the answer even though the purchase was forwarded: the store holds it until the
    // server's credit arrives through confirmPurchase.
    EXPECT_EQ(manager.ProcessPurchase(product), engine::sdk::ProcessingResult::Pending);
    EXPECT_EQ(manager.pendingRequestCount(), 1u);
    EXPECT_TRUE(log.contains("sky_diamond_100 sent as 30001"));
    // Offered again in the same login: kept once, not sent twice.
    manager.ProcessPurchase(product);
    EXPECT_EQ(manager.pendingRequestCount(), 1u);
    // A credit for another product must leave the kept request alone; the product id decides which
    // one is released.
    manager.confirmPurchase("sky_diamond_50");
    EXPECT_EQ(manager.pendingRequestCount(), 1u);
    manager.confirmPurchase("sky_diamond_100");
    EXPECT_EQ(manager.pendingRequestCount(), 0u);
    // The capture has been open since before the first call, so this covers the forwarding, the
    // repeated offer and both confirmations.
    for (const char* secret : {"tok-secret-1", "sig-secret-1", "GPA.0001"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(IAPManagerTest, ALaterLoadReplacesTheEarlierCallbacks) {
    engine::sdk::services().store.setCatalogue("com.kestru.quorlith",
                                               {{.id = "sky_daily_1", .price = "$0.99"}});
    int first = 0;
    int second = 0;
    // Both loads start before a frame has run, so neither has reported when the second replaces
    // the handlers. The two results then both reach the second handler: first stays 0, second
    // becomes 2.
    IAPManager::LoadDataNW([&first] { ++first; }, {});
    IAPManager::LoadDataNW([&second] { ++second; }, {});
    engine.step(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2) << "both initialisations report to the last handlers";
    EXPECT_EQ(IAPManager::Instance().dicsProducts.at("sky_daily_1").localizedPriceString, "$0.99");
}

TEST_F(IAPManagerTest, WithoutTheStoreOnlyInTestBuilds) {
    testing_support::ScopedLogCapture log;
    IAPManager::SendWithoutStore("prestige1");
    EXPECT_TRUE(log.contains("not a test build"));
    EXPECT_FALSE(log.contains("WindowsEditor"));

    // The flag is static and outlives the test, so it is put back as soon as the two sends are
    // done. Clearing the log drops the refusal written above.
    ServersManager::isTest = true;
    log.clear();
    IAPManager::SendWithoutStore("prestige1");
    IAPManager::SendWithoutStore("sky_daily_1");
    ServersManager::isTest = false;
    EXPECT_TRUE(log.contains("cmdid: 30002"));
    EXPECT_TRUE(log.contains("cmdid: 30001"));
    EXPECT_TRUE(log.contains("pf: \"WindowsEditor\""));
}

}  // namespace
