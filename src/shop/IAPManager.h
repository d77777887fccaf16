#pragma once
// The bridge to the store purchasing service: registers the game's real-money products,
// keeps the products the store reports (with their price texts) by product id, starts
// purchases and forwards each paid purchase's receipt to the game server. A lazily made
// process-long singleton; dicsProducts is never cleared, so once an initialisation succeeded
// the store screens open without initialising again.
//
// A paid purchase stays pending with the store until the server credits it: its request is
// kept by product id, confirmed to the store only by a 30001 answer naming it or a 30002
// answer activating it, and sent once more after every login while it is unanswered. A
// request the server refuses is finished: dropped and confirmed, never sent again. A request
// still unanswered after the build setting "purchase_answer_timeout_ms" (real time) tells the
// player it is being confirmed, and stays kept for the next login. Logs
// name the product and the receipt's length, never the receipt, token, transaction id or
// signature. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/sdk/Store.h"
#include "shop/IAPSendUtil.h"

/// The raw receipt's store payload, a JSON text.
struct GooglePurchaseReceipt {
    std::string Payload;
};
/// The payload's purchase data (a JSON text) and its signature.
struct GooglePurchasePayload {
    std::string json;
    std::string signature;
};

class IAPManager final : public engine::sdk::StoreListener {
public:
    using Callback = std::function<void()>;
    enum class ProductType { Consumable };

    /// Every product id, registered as consumables in this order.
    static const std::array<const char*, 49> kProductIds;
    /// The platform name sent as "pf"; the desktop stand-in's in test builds.
    static constexpr const char* kPlatformName = "Android";
    static constexpr const char* kEditorPlatformName = "WindowsEditor";

    static IAPManager& Instance();

    /// Set by OnInitialized; gives the products and starts purchases.
    engine::sdk::Store* m_StoreController = nullptr;
    /// Products the store reported, by definition id; entries overwritten, never removed.
    std::map<std::string, engine::sdk::StoreProduct, std::less<>> dicsProducts;

    std::function<void()> EventOnInitSuccesfull;
    std::function<void(engine::sdk::InitializationFailureReason)> EventOnInitFailed;
    /// Handles a paid purchase; its result goes back to the store.
    std::function<engine::sdk::ProcessingResult(const engine::sdk::StoreProduct&)>
        EventOnProcessPurchase;
    std::function<void(const engine::sdk::StoreProduct&, engine::sdk::PurchaseFailureReason)>
        EventOnPurchasedFailed;

    /// Installs the four handlers and registers the products; either callback may be empty.
    /// A later call replaces the earlier handlers and starts a new initialisation.
    static void LoadDataNW(Callback OnSuccess, Callback OnFailed);
    /// Registers the ids with that type and starts the store's initialisation.
    void AddListProduct(ProductType type, const std::vector<std::string>& ids);
    /// Starts a purchase; a product the store does not list or offer is a logged warning.
    void BuyProductsWithoutInit(const std::string& productId);
    /// Test builds only: credits a product without the store, with the desktop stand-in's
    /// platform name and empty tokens (30002 for passes and packs, else 30001).
    static void SendWithoutStore(const std::string& productId);

    /// The server credited this product: its kept request is dropped and the store told.
    void confirmPurchase(const std::string& productId);
    /// The server refused this product's purchase: its kept request is dropped and the store
    /// told it is finished, so no later login sends it (nor shows its error) again.
    void refusePurchase(const std::string& productId);
    /// After each login: every kept request goes again once.
    void resendPendingPurchases();
    std::size_t pendingRequestCount() const { return pendingRequests_.size(); }
    /// Back to a new manager: no products, no kept requests, the default handlers (tests).
    void reset();

    /// Whether a purchase of this product goes out as 30002 (passes and seven-day packs).
    static bool usesRewardCommand(std::string_view productId);
    static bool isGameProduct(std::string_view productId);
    /// Turns the JSON texts nested in a receipt into nested objects: every backslash goes,
    /// and every quote right before "{" or right after "}".
    static std::string cleanReceipt(std::string_view receipt);
    /// What a paid purchase's receipt gives: the request's texts ("pf" left empty) and the
    /// payload's signature.
    struct ReceiptFields {
        IAPSendUtil::Purchase purchase;
        std::string signature;
    };
    /// The cleaned receipt's fields, or nullopt (logged) when it lacks what is needed.
    static std::optional<ReceiptFields> readReceipt(std::string_view receipt);

    void OnInitializeFailed(engine::sdk::InitializationFailureReason reason) override;
    engine::sdk::ProcessingResult ProcessPurchase(
        const engine::sdk::StoreProduct& product) override;
    void OnPurchaseFailed(const engine::sdk::StoreProduct& product,
                          engine::sdk::PurchaseFailureReason reason) override;
    void OnInitialized() override;

private:
    struct PendingRequest {
        IAPSendUtil::Purchase purchase;
        std::uint64_t sentAtLogin = 0;
    };

    IAPManager();
    /// The purchase and purchase-failure handlers, the same for every LoadDataNW call.
    void installPurchaseHandlers();
    engine::sdk::ProcessingResult forwardPurchase(const engine::sdk::StoreProduct& product);
    void send(PendingRequest& request);
    /// After the time-out: the notice, when that login's request for the product is unanswered.
    static engine::Routine noticeIfUnanswered(std::string productId, std::uint64_t login);
    static void reportPurchase(const engine::sdk::StoreProduct& product,
                               const ReceiptFields& fields);

    std::map<std::string, PendingRequest, std::less<>> pendingRequests_;
    std::uint64_t login_ = 0;  // counts the logins, so a request goes once per login
};
