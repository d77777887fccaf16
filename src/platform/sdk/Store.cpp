#include "platform/sdk/Store.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Delivery.h"
#include "platform/storage/Files.h"

namespace engine::sdk {

const char* reasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

const char* reasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

void Store::setCatalogue(std::string packageName, std::vector<CatalogueEntry> entries) {
    packageName_ = std::move(packageName);
    catalogue_ = std::move(entries);
}

bool Store::loadCatalogue(const std::string& jsonPath) {
    const auto text = files::readText(jsonPath);
    DATA_FAIL_IF(!text, false, "store: ", text.error);
    std::string error;
    const auto root = ParamObject::fromJson(*text.value, &error);
    DATA_FAIL_IF(!root, false, "store: catalogue ", jsonPath, ": ", error);
    const ParamArray* products = root->tryGetArray("products");
    DATA_FAIL_IF(!products, false, "store: catalogue ", jsonPath, " has no \"products\" array");
    std::vector<CatalogueEntry> entries;
    for (std::size_t i = 0; i < products->size(); ++i) {
        const ParamObject* row = products->tryGetObject(i);
        const auto id = row ? row->tryGetText("id") : std::nullopt;
        if (!id) {
            log::error("store: catalogue ", jsonPath, " row ", i, " has no id; skipped");
            continue;
        }
        entries.push_back({std::string(*id), std::string(row->tryGetText("price").value_or("")),
                           row->tryGetBool("available").value_or(true)});
    }
    setCatalogue(std::string(root->tryGetText("packageName").value_or("")), std::move(entries));
    return true;
}

void Store::initialize(std::vector<std::string> consumableIds, StoreListener* listener) {
    listener_ = listener;
    if (!listener_) return;
    if (initFailure_) {
        const InitializationFailureReason reason = *initFailure_;
        deliverLater([listener, reason] { listener->OnInitializeFailed(reason); });
        return;
    }
    std::vector<StoreProduct> reported;
    for (const std::string& id : consumableIds) {
        const auto entry = std::find_if(catalogue_.begin(), catalogue_.end(),
                                        [&id](const CatalogueEntry& e) { return e.id == id; });
        if (entry == catalogue_.end()) continue;  // unknown ids are not reported by a store
        StoreProduct product;
        product.definitionId = id;
        product.availableToPurchase = entry->available;
        product.localizedPriceString = entry->price;
        reported.push_back(std::move(product));
    }
    if (reported.empty()) {
        deliverLater([listener] {
            listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        });
        return;
    }
    products_ = std::move(reported);
    deliverLater([this, listener] {
        listener->OnInitialized();
        // Purchases left pending are offered again after every successful initialisation.
        const std::vector<StoreProduct> pending = std::exchange(pending_, {});
        for (const StoreProduct& product : pending) deliverPurchase(product);
    });
}

const StoreProduct* Store::product(const std::string& id) const {
    const auto it = std::find_if(products_.begin(), products_.end(),
                                 [&id](const StoreProduct& p) { return p.definitionId == id; });
    return it == products_.end() ? nullptr : &*it;
}

StoreProduct* Store::findProduct(const std::string& id) {
    return const_cast<StoreProduct*>(std::as_const(*this).product(id));
}

std::string Store::makeReceipt(StoreProduct& product) {
    product.transactionID = "GPA." + std::to_string(1000 + ++transactionCounter_);
    ParamObject purchase;
    purchase.putText("orderId", product.transactionID);
    purchase.putText("packageName", packageName_);
    purchase.putText("productId", product.definitionId);
    purchase.putLong("purchaseTime", 1700000000000LL + transactionCounter_);
    purchase.putText("purchaseToken", crypto::randomUuid());
    ParamObject payload;
    payload.putText("json", purchase.toJson());
    payload.putText("signature", crypto::base64Encode(crypto::sha256(purchase.toJson())));
    ParamObject receipt;
    receipt.putText("Store", "GooglePlay");
    receipt.putText("TransactionID", product.transactionID);
    receipt.putText("Payload", payload.toJson());
    return receipt.toJson();
}

void Store::deliverPurchase(const StoreProduct& product) {
    StoreListener* listener = listener_;
    if (!listener) return;
    deliverLater([this, listener, product] {
        if (listener->ProcessPurchase(product) == ProcessingResult::Pending) {
            pending_.push_back(product);
        }
    });
}

void Store::initiatePurchase(const std::string& productId) {
    StoreProduct* product = findProduct(productId);
    StoreListener* listener = listener_;
    if (!listener) {
        log::error("store: purchase of ", productId, " before initialisation");
        return;
    }
    std::optional<PurchaseFailureReason> failure;
    if (!purchaseOutcomes_.empty()) {
        failure = purchaseOutcomes_.front();
        purchaseOutcomes_.erase(purchaseOutcomes_.begin());
    }
    if (!product || !product->availableToPurchase) {
        failure = PurchaseFailureReason::ProductUnavailable;
    } else if (!failure &&
               std::any_of(pending_.begin(), pending_.end(), [&productId](const StoreProduct& p) {
                   return p.definitionId == productId;
               })) {
        failure = PurchaseFailureReason::ExistingPurchasePending;
    }
    if (failure) {
        StoreProduct reported = product ? *product : StoreProduct{productId, false, {}, {}, {}};
        const PurchaseFailureReason reason = *failure;
        deliverLater(
            [listener, reported, reason] { listener->OnPurchaseFailed(reported, reason); });
        return;
    }
    product->receipt = makeReceipt(*product);
    deliverPurchase(*product);
}

void Store::confirmPendingPurchase(const std::string& productId) {
    std::erase_if(pending_,
                  [&productId](const StoreProduct& p) { return p.definitionId == productId; });
}

void Store::reset() {
    *this = Store{};
}

}  // namespace engine::sdk
