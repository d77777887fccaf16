#pragma once
// Store purchasing stand-in. A catalogue of products (config/store.json in a real run) is
// offered to `initialize`; purchases end as scripted (paid, or a failure reason). A paid
// purchase carries a receipt text shaped like a phone store's: {"Store", "TransactionID",
// "Payload"} where "Payload" is the JSON text {"json", "signature"} and "json" the JSON text
// of the purchase data {"orderId", "packageName", "productId", "purchaseTime",
// "purchaseToken"}. A purchase the listener leaves pending is offered again at the next
// successful initialisation, as a real store does.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
const char* reasonName(InitializationFailureReason reason);
const char* reasonName(PurchaseFailureReason reason);

struct StoreProduct {
    std::string definitionId;
    bool availableToPurchase = true;
    std::string localizedPriceString;
    std::string transactionID;  // set once purchased
    std::string receipt;        // set once purchased
};

enum class ProcessingResult { Complete, Pending };

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual ProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized() = 0;
};

class Store {
public:
    struct CatalogueEntry {
        std::string id;
        std::string price;
        bool available = true;
    };

    void setCatalogue(std::string packageName, std::vector<CatalogueEntry> entries);
    bool loadCatalogue(const std::string& jsonPath);

    /// Registers consumable products and initialises; the listener must outlive the store's
    /// use of it (the game's listener is a process-long singleton). Reports on the main thread.
    void initialize(std::vector<std::string> consumableIds, StoreListener* listener);
    /// The products the store reported at the last successful initialisation.
    const std::vector<StoreProduct>& products() const { return products_; }
    const StoreProduct* product(const std::string& id) const;
    void initiatePurchase(const std::string& productId);
    /// Finishes a purchase the listener left pending.
    void confirmPendingPurchase(const std::string& productId);
    int pendingCount() const { return static_cast<int>(pending_.size()); }

    // Test control.
    void scriptInitialization(std::optional<InitializationFailureReason> failure) {
        initFailure_ = failure;
    }
    /// Outcomes of the next purchases in order: nullopt = paid.
    void scriptPurchases(std::vector<std::optional<PurchaseFailureReason>> outcomes) {
        purchaseOutcomes_ = std::move(outcomes);
    }
    void reset();

private:
    StoreProduct* findProduct(const std::string& id);
    std::string makeReceipt(StoreProduct& product);
    void deliverPurchase(const StoreProduct& product);

    std::string packageName_;
    std::vector<CatalogueEntry> catalogue_;
    std::vector<StoreProduct> products_;
    std::vector<StoreProduct> pending_;
    StoreListener* listener_ = nullptr;  // not owned
    std::optional<InitializationFailureReason> initFailure_;
    std::vector<std::optional<PurchaseFailureReason>> purchaseOutcomes_;
    int transactionCounter_ = 0;
};

}  // namespace engine::sdk
