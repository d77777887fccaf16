#include "platform/sdk/Store.h"

#include "SdkTestSupport.h"
#include "platform/net/ParamObject.h"

using namespace engine::sdk;

namespace {

struct RecordingListener : StoreListener {
    std::vector<std::string> calls;
    std::vector<StoreProduct> purchases;
    ProcessingResult answer = ProcessingResult::Complete;

    void OnInitializeFailed(InitializationFailureReason reason) override {
        calls.push_back(std::string("initFailed:") + reasonName(reason));
    }
    ProcessingResult ProcessPurchase(const StoreProduct& product) override {
        calls.push_back("purchase:" + product.definitionId);
        purchases.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override {
        calls.push_back("failed:" + product.definitionId + ":" + reasonName(reason));
    }
    void OnInitialized() override { calls.push_back("initialized"); }
};

class StoreTest : public sdk_test::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        sdk().store.setCatalogue(
            "com.example.game",
            {{"gem_1", "$0.99", true}, {"gem_2", "$4.99", true}, {"retired", "$1.99", false}});
    }
    RecordingListener listener;
};

TEST_F(StoreTest, InitialisationReportsOnlyKnownProducts) {
    sdk().store.initialize({"gem_1", "retired", "not_in_catalogue"}, &listener);
    EXPECT_TRUE(listener.calls.empty());
    drain();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"initialized"});
    ASSERT_EQ(sdk().store.products().size(), 2u);
    EXPECT_EQ(sdk().store.product("gem_1")->localizedPriceString, "$0.99");
    EXPECT_EQ(sdk().store.product("not_in_catalogue"), nullptr);

    RecordingListener other;
    sdk().store.initialize({"nothing_known"}, &other);
    sdk().store.scriptInitialization(InitializationFailureReason::AppNotKnown);
    sdk().store.initialize({"gem_1"}, &other);
    drain();
    EXPECT_EQ(other.calls, (std::vector<std::string>{"initFailed:NoProductsAvailable",
                                                     "initFailed:AppNotKnown"}));
}

TEST_F(StoreTest, PaidPurchaseCarriesANestedReceipt) {
    sdk().store.initialize({"gem_1"}, &listener);
    drain();
    sdk().store.initiatePurchase("gem_1");
    drain();
    ASSERT_EQ(listener.purchases.size(), 1u);
    const StoreProduct& paid = listener.purchases[0];
    EXPECT_FALSE(paid.transactionID.empty());

    const auto receipt = engine::ParamObject::fromJson(paid.receipt);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->getText("TransactionID"), paid.transactionID);
    const auto payload = engine::ParamObject::fromJson(receipt->getText("Payload"));
    ASSERT_TRUE(payload);
    EXPECT_FALSE(payload->getText("signature").empty());
    const auto data = engine::ParamObject::fromJson(payload->getText("json"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getText("productId"), "gem_1");
    EXPECT_EQ(data->getText("packageName"), "com.example.game");
    EXPECT_EQ(data->getText("purchaseToken").size(), 36u);
}

TEST_F(StoreTest, FailuresCarryTheirReasonNames) {
    sdk().store.initialize({"gem_1", "gem_2", "retired"}, &listener);
    drain();
    sdk().store.scriptPurchases({PurchaseFailureReason::UserCancelled, std::nullopt});
    sdk().store.initiatePurchase("gem_1");
    sdk().store.initiatePurchase("retired");
    sdk().store.initiatePurchase("unknown");
    drain();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized", "failed:gem_1:UserCancelled",
                                                        "failed:retired:ProductUnavailable",
                                                        "failed:unknown:ProductUnavailable"}));
}

TEST_F(StoreTest, PendingPurchaseIsOfferedAgainAfterTheNextInitialisation) {
    listener.answer = ProcessingResult::Pending;
    sdk().store.initialize({"gem_2"}, &listener);
    drain();
    sdk().store.initiatePurchase("gem_2");
    drain();
    EXPECT_EQ(sdk().store.pendingCount(), 1);
    sdk().store.initiatePurchase("gem_2");
    drain();
    EXPECT_EQ(listener.calls.back(), "failed:gem_2:ExistingPurchasePending");

    listener.answer = ProcessingResult::Complete;
    listener.calls.clear();
    sdk().store.initialize({"gem_2"}, &listener);
    drain();
    drain();
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized", "purchase:gem_2"}));
    EXPECT_EQ(sdk().store.pendingCount(), 0);
}

}  // namespace
