#pragma once
// The bridge to the store purchasing service: registers the game's real-money products and
// keeps the products the store reports (with their price texts) by product id. A lazily made
// process-long singleton; dicsProducts is never cleared, so once an initialisation succeeded
// the store screens open without initialising again. Main thread only.

#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/sdk/Store.h"

class IAPManager final : public engine::sdk::StoreListener {
public:
    using Callback = std::function<void()>;

    /// Every product id, registered as consumables in this order.
    static const std::array<const char*, 49> kProductIds;

    static IAPManager& Instance();

    /// Products the store reported, by definition id.
    std::map<std::string, engine::sdk::StoreProduct, std::less<>> dicsProducts;

    /// Registers the products and initialises the store; either callback may be empty. A later
    /// call replaces the earlier callbacks.
    static void LoadDataNW(Callback OnSuccess, Callback OnFailed);

    void OnInitializeFailed(engine::sdk::InitializationFailureReason reason) override;
    engine::sdk::ProcessingResult ProcessPurchase(
        const engine::sdk::StoreProduct& product) override;
    void OnPurchaseFailed(const engine::sdk::StoreProduct& product,
                          engine::sdk::PurchaseFailureReason reason) override;
    void OnInitialized() override;

private:
    IAPManager() = default;
    Callback onSuccess_;
    Callback onFailed_;
};
