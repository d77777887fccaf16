/*
 * Carries real-money purchases from the store to the game server and holds each one open until an
 * answer finishes it. LoadDataNW sets the handlers and registers the ids; OnInitialized then
 * supplies m_StoreController, without which BuyProductsWithoutInit starts nothing. A paid purchase
 * enters through ProcessPurchase and reaches forwardPurchase, which reads the receipt, keeps the
 * request in pendingRequests_ and sends it. confirmPurchase or refusePurchase takes it out again.
 * The login_ stamp on each request is what resends, repeated store offers and the time-out routine
 * compare to tell whether it already went out in this login.
 */
#include "shop/IAPManager.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "connection/AnalyticsManager.h"
#include "connection/LoadingManager.h"
#include "connection/ServersManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/net/ParamObject.h"
#include "platform/sdk/Sdk.h"
#include "shell/GameManager.h"

// The array type fixes the count, so a new id needs the number raised here and in the header: more
// texts than 49 do not compile, and fewer leave null pointers at the end, which isGameProduct
// would then compare as texts. A paid product missing from this list is completed by
// forwardPurchase without reaching the server.
const std::array<const char*, 49> IAPManager::kProductIds = {"sky_daily_1",
                                                             "sky_daily_3",
                                                             "sky_daily_6",
                                                             "sky_weekly_1",
                                                             "sky_weekly_5",
                                                             "sky_weekly_10",
                                                             "sky_weekly_diamond_5",
                                                             "sky_monthly_1",
                                                             "sky_monthly_5",
                                                             "sky_monthly_10",
                                                             "sky_monthly_15",
                                                             "sky_monthly_15_2",
                                                             "sky_diamond_25",
                                                             "sky_diamond_50",
                                                             "sky_diamond_100",
                                                             "vip1_1m_sale",
                                                             "vip1_2m_sale",
                                                             "vip1_3m_sale",
                                                             "vip2_1m_sale",
                                                             "vip2_2m_sale",
                                                             "vip2_3m_sale",
                                                             "vip1_1m",
                                                             "vip1_2m",
                                                             "vip1_3m",
                                                             "vip2_1m",
                                                             "vip2_2m",
                                                             "vip2_3m",
                                                             "appreciation_10",
                                                             "appreciation_20",
                                                             "appreciation_30",
                                                             "appreciation_35",
                                                             "appreciation_40",
                                                             "appreciation_45",
                                                             "appreciation_50",
                                                             "level_x",
                                                             "chapter_x",
                                                             "tower_x",
                                                             "mythicheros_x",
                                                             "ascendedheros_x",
                                                             "prestige1",
                                                             "prestige2",
                                                             "prestige3",
                                                             "prestige1_sale",
                                                             "prestige2_sale",
                                                             "prestige3_sale",
                                                             "anese_7_day",
                                                             "ektar_7_day",
                                                             "samson_7_day",
                                                             "rizirez_7_day"};

namespace {

using engine::sdk::ProcessingResult;

// Without a GameManager the text is dropped, so callers need no check of their own.
void notice(const char* text) {
    if (GameManager::instance) GameManager::instance->showNoti(text, true);
}

void purchaseFailed(const engine::sdk::StoreProduct& product,
                    engine::sdk::PurchaseFailureReason reason) {
    const char* name = engine::sdk::reasonName(reason);
    engine::log::warn("purchase of ", product.definitionId, " failed: ", name);
    notice(name);
}

// Case-sensitive, and true for a match anywhere in the text, not just at its start or end.
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// The raw receipt as its two value records; nullopt when either does not read.
std::optional<GooglePurchasePayload> readRawPayload(std::string_view receipt) {
    // Works on the receipt as the store gave it, where "Payload" is a text holding JSON, and so is
    // "json" inside it. Each level is therefore parsed on its own. The result keeps "json" as
    // unparsed text, which readReceipt cannot give because cleanReceipt has turned it into an
    // object by then.
    const auto root = engine::ParamObject::fromJson(receipt);
    const auto payloadText = root ? root->tryGetText("Payload") : std::nullopt;
    if (!payloadText) return std::nullopt;
    const GooglePurchaseReceipt raw{std::string(*payloadText)};
    const auto payload = engine::ParamObject::fromJson(raw.Payload);
    const auto json = payload ? payload->tryGetText("json") : std::nullopt;
    if (!json) return std::nullopt;
    // A missing signature becomes an empty text; a missing "json" has already ended the read
    // above.
    return GooglePurchasePayload{std::string(*json),
                                 std::string(payload->tryGetText("signature").value_or(""))};
}

}  // namespace

// A new manager starts in the state reset() leaves: both purchase handlers installed, both
// initialisation handlers empty.
IAPManager::IAPManager() {
    reset();
}

void IAPManager::reset() {
    m_StoreController = nullptr;
    dicsProducts.clear();
    pendingRequests_.clear();
    login_ = 0;
    EventOnInitSuccesfull = {};
    EventOnInitFailed = {};
    installPurchaseHandlers();
}

void IAPManager::installPurchaseHandlers() {
    // Capturing this is sound for the manager of Instance(), a static that lives until the process
    // ends. Each call overwrites whatever was assigned to these two public members before.
    EventOnProcessPurchase = [this](const engine::sdk::StoreProduct& product) {
        return forwardPurchase(product);
    };
    EventOnPurchasedFailed = purchaseFailed;
}

IAPManager& IAPManager::Instance() {
    static IAPManager manager;
    return manager;
}

bool IAPManager::isGameProduct(std::string_view productId) {
    // The string_view on the left makes this a comparison of characters, not of pointers. The
    // whole id must match: "prestige1" is found, "prestige" is not.
    return std::any_of(kProductIds.begin(), kProductIds.end(),
                       [productId](const char* known) { return productId == known; });
}

bool IAPManager::usesRewardCommand(std::string_view productId) {
    // Matches by substring: "prestige1_sale" and "ektar_7_day" go out as 30002, "sky_weekly_5" as
    // 30001. Of the 49 ids, ten match. A new id containing either part is routed the same way
    // without any change here, so its name decides its command.
    return contains(productId, "prestige") || contains(productId, "7_day");
}

void IAPManager::LoadDataNW(Callback OnSuccess, Callback OnFailed) {
    IAPManager& manager = Instance();
    manager.EventOnInitSuccesfull = [OnSuccess = std::move(OnSuccess)] {
        engine::log::info("store initialised");
        if (OnSuccess) OnSuccess();
    };
    manager.EventOnInitFailed =
        [OnFailed = std::move(OnFailed)](engine::sdk::InitializationFailureReason reason) {
            // The loading screen is hidden before the notice and before the caller's OnFailed run.
            if (LoadingManager::Instance) LoadingManager::Instance->Hide();
            const char* name = engine::sdk::reasonName(reason);
            engine::log::warn("store initialisation failed: ", name);
            notice(name);
            if (OnFailed) OnFailed();
        };
    // All handlers are in place before the registration below, because that call hands this
    // manager to the store as its listener.
    manager.installPurchaseHandlers();
    manager.AddListProduct(ProductType::Consumable, {kProductIds.begin(), kProductIds.end()});
}

void IAPManager::AddListProduct(ProductType, const std::vector<std::string>& ids) {
    // The store stand-in knows consumables only, the one type the game registers.
    engine::sdk::services().store.initialize(ids, this);
}

void IAPManager::OnInitialized() {
    engine::log::info("store reported its products");
    // Set before the loop that reads it and before the success handler, so that handler can
    // already start a purchase.
    m_StoreController = &engine::sdk::services().store;
    for (const engine::sdk::StoreProduct& product : m_StoreController->products())
        dicsProducts.insert_or_assign(product.definitionId, product);
    // Empty after reset() until LoadDataNW sets it, hence the check.
    if (EventOnInitSuccesfull) EventOnInitSuccesfull();
}

void IAPManager::OnInitializeFailed(engine::sdk::InitializationFailureReason reason) {
    using Reason = engine::sdk::InitializationFailureReason;
    if (reason == Reason::NoProductsAvailable || reason == Reason::AppNotKnown)
        notice(engine::sdk::reasonName(reason));
    if (EventOnInitFailed) EventOnInitFailed(reason);
}

void IAPManager::BuyProductsWithoutInit(const std::string& productId) {
    // Before the first successful initialisation the controller is null; this then counts as a
    // product not offered and ends in the same warning.
    const engine::sdk::StoreProduct* product =
        m_StoreController ? m_StoreController->product(productId) : nullptr;
    if (!product || !product->availableToPurchase) {
        engine::log::warn("purchase of ", productId, " not started: the store does not offer it");
        return;
    }
    engine::log::info("purchase of ", productId, " started");
    // Starting gives no result here; the outcome comes back through ProcessPurchase or
    // OnPurchaseFailed.
    m_StoreController->initiatePurchase(productId);
}

void IAPManager::SendWithoutStore(const std::string& productId) {
    if (!ServersManager::isTest) {
        engine::log::error("purchase of ", productId,
                           " without the store refused: not a test build");
        return;
    }
    engine::log::info("the store is not supported here; ", productId, " sent without it");
    // Goes straight to IAPSendUtil and leaves pendingRequests_ alone. Such a request gets no
    // time-out notice and no resend after a login, and confirmPurchase finds nothing of it to
    // drop.
    const IAPSendUtil::Purchase purchase{.productId = productId, .pf = kEditorPlatformName};
    if (usesRewardCommand(productId)) {
        IAPSendUtil::SendGetReward(purchase);
    } else {
        IAPSendUtil::SendBuyPacket(purchase);
    }
}

ProcessingResult IAPManager::ProcessPurchase(const engine::sdk::StoreProduct& product) {
    engine::log::info("store reports a paid purchase of ", product.definitionId);
    // Without a handler nothing can forward it: the store keeps it.
    return EventOnProcessPurchase ? EventOnProcessPurchase(product) : ProcessingResult::Pending;
}

void IAPManager::OnPurchaseFailed(const engine::sdk::StoreProduct& product,
                                  engine::sdk::PurchaseFailureReason reason) {
    using Reason = engine::sdk::PurchaseFailureReason;
    if (reason != Reason::PurchasingUnavailable && reason != Reason::UserCancelled)
        notice(engine::sdk::reasonName(reason));
    if (EventOnPurchasedFailed) EventOnPurchasedFailed(product, reason);
}

std::string IAPManager::cleanReceipt(std::string_view receipt) {
    std::string unescaped;
    unescaped.reserve(receipt.size());
    // Backslashes go in a pass of their own, since an escaped closing quote reads }\" and its
    // brace and quote become neighbours only once the backslash is gone.
    for (const char c : receipt)
        if (c != '\\') unescaped += c;
    std::string cleaned;
    cleaned.reserve(unescaped.size());
    // Example after the first pass: {"Payload":"{"json":"{"productId":"x"}","signature":"s"}"}
    // becomes {"Payload":{"json":{"productId":"x"},"signature":"s"}}. The neighbours are looked up
    // in unescaped, not in cleaned, so dropping one quote does not alter the test for the next.
    for (std::size_t i = 0; i < unescaped.size(); ++i) {
        const bool quote = unescaped[i] == '"';
        const bool beforeBrace = i + 1 < unescaped.size() && unescaped[i + 1] == '{';
        const bool afterBrace = i > 0 && unescaped[i - 1] == '}';
        if (quote && (beforeBrace || afterBrace)) continue;
        cleaned += unescaped[i];
    }
    return cleaned;
}

std::optional<IAPManager::ReceiptFields> IAPManager::readReceipt(std::string_view receipt) {
    std::string error;
    const auto root = engine::ParamObject::fromJson(cleanReceipt(receipt), &error);
    DATA_FAIL_IF(!root, std::nullopt, "purchase receipt (", receipt.size(),
                 " characters) does not read: ", error);
    const engine::ParamObject* payload = root->tryGetObject("Payload");
    // A missing "Payload" leaves json null too, so the single check below covers both, and payload
    // can be used freely after it.
    const engine::ParamObject* json = payload ? payload->tryGetObject("json") : nullptr;
    DATA_FAIL_IF(!json, std::nullopt, "purchase receipt (", receipt.size(),
                 " characters) has no \"Payload\" with \"json\"");
    ReceiptFields fields;
    // Absent texts become empty ones and do not fail the read; just the two nested objects are
    // required. The transaction id comes from the outer object, the other three request texts from
    // "json".
    fields.purchase.productId = std::string(json->tryGetText("productId").value_or(""));
    fields.purchase.packageName = std::string(json->tryGetText("packageName").value_or(""));
    fields.purchase.purchaseToken = std::string(json->tryGetText("purchaseToken").value_or(""));
    fields.purchase.transactionID = std::string(root->tryGetText("TransactionID").value_or(""));
    fields.signature = std::string(payload->tryGetText("signature").value_or(""));
    return fields;
}

ProcessingResult IAPManager::forwardPurchase(const engine::sdk::StoreProduct& product) {
    const std::string& id = product.definitionId;
    if (!isGameProduct(id)) {
        engine::log::warn("purchase of an unknown product ", id, " ignored");
        // Complete finishes the purchase with the store, as no request is kept whose answer could
        // do it later.
        return ProcessingResult::Complete;
    }
    engine::log::info("purchase of ", id, ": receipt of ", product.receipt.size(), " characters");
    auto fields = readReceipt(product.receipt);
    // A receipt that does not read stays with the store, which offers it again.
    if (!fields) return ProcessingResult::Pending;
    // Filled in before the request is copied into the map, so a resend after a later login carries
    // it as well.
    fields->purchase.pf = kPlatformName;
    auto [kept, isNew] = pendingRequests_.try_emplace(id);
    // isNew is needed because a fresh entry's stamp is 0 and login_ also starts at 0: by the
    // stamps alone, a first purchase before any login would look already sent.
    const bool sentThisLogin = !isNew && kept->second.sentAtLogin == login_;
    // Replaced even when nothing is sent now, so the next resend uses the latest receipt's texts.
    kept->second.purchase = fields->purchase;
    // A store offering a kept purchase again in the same login adds nothing to send.
    if (!sentThisLogin) send(kept->second);
    reportPurchase(product, *fields);
    // Pending even though the request went out: sending is not crediting, and the store is told
    // through confirmPendingPurchase once the server has answered.
    return ProcessingResult::Pending;
}

void IAPManager::send(PendingRequest& request) {
    // Stamped with the same login_ that is passed to the routine below; the two must agree or the
    // time-out notice would stay silent.
    request.sentAtLogin = login_;
    const IAPSendUtil::Purchase& purchase = request.purchase;
    if (usesRewardCommand(purchase.productId)) {
        IAPSendUtil::SendGetReward(purchase);
        engine::log::info("purchase of ", purchase.productId, " sent as 30002");
    } else {
        IAPSendUtil::SendBuyPacket(purchase);
        engine::log::info("purchase of ", purchase.productId, " sent as 30001");
    }
    engine::scheduler().start(noticeIfUnanswered(purchase.productId, login_));
}

// Takes the id by value, because the coroutine outlives the caller and the kept request may be
// erased while it waits.
engine::Routine IAPManager::noticeIfUnanswered(std::string productId, std::uint64_t login) {
    const int timeoutMs = engine::config::integer("build", "purchase_answer_timeout_ms", 30000);
    // The setting is in milliseconds: the default 30000 gives a wait of 30 seconds.
    co_await engine::WaitForSecondsRealtime(static_cast<float>(timeoutMs) / 1000.0f);
    const IAPManager& manager = Instance();
    // Looked up after the wait, as the entry may be gone by now. The stamp silences outdated
    // timers: a request sent at login 1 and again at login 2 has two running, and the first sees 2
    // instead of 1 and ends quietly. Nothing kept is changed here.
    const auto kept = manager.pendingRequests_.find(productId);
    if (kept == manager.pendingRequests_.end() || kept->second.sentAtLogin != login) co_return;
    engine::log::warn("purchase of ", productId, " unanswered after ", timeoutMs,
                      " ms; kept to send again after the next login");
    if (GameManager::instance)
        GameManager::instance->showNoti(GameManager::Translate("purchase_pending"), true);
}

void IAPManager::reportPurchase(const engine::sdk::StoreProduct& product,
                                const ReceiptFields& fields) {
    AnalyticsManager* analytics = AnalyticsManager::Instance;
    if (!analytics) return;
    // Parsed apart from the fields already read, to get "json" as text. A failure here costs the
    // report alone: forwardPurchase has dealt with the request before calling this.
    const auto raw = readRawPayload(product.receipt);
    DATA_FAIL_IF_VOID(!raw, "purchase of ", product.definitionId,
                      ": the raw receipt does not read; no analytics report");
    analytics->RecordingPurchases(product.definitionId, fields.purchase.transactionID, raw->json,
                                  fields.signature);
}

void IAPManager::confirmPurchase(const std::string& productId) {
    const auto kept = pendingRequests_.find(productId);
    // A repeated answer, or one for a product sent without the store, has no kept request and must
    // not reach the store.
    if (kept == pendingRequests_.end()) return;
    pendingRequests_.erase(kept);
    engine::log::info("purchase of ", productId, " credited by the server");
    if (m_StoreController) m_StoreController->confirmPendingPurchase(productId);
}

void IAPManager::refusePurchase(const std::string& productId) {
    const auto kept = pendingRequests_.find(productId);
    if (kept == pendingRequests_.end()) return;
    pendingRequests_.erase(kept);
    engine::log::warn("purchase of ", productId, " refused by the server; not sent again");
    // The store gets the same call as for a credited purchase. Left pending, it could be offered
    // again, and forwardPurchase would keep and send it as a new request.
    if (m_StoreController) m_StoreController->confirmPendingPurchase(productId);
}

void IAPManager::resendPendingPurchases() {
    // Raised before the loop so that send() stamps the new number. Example: a request stamped 0 is
    // sent again at login 1 and stamped 1; if the store offers it once more in that login,
    // forwardPurchase sees equal numbers and sends nothing.
    ++login_;
    IAPSendUtil::forgetAwaited();
    // send() changes an entry's stamp but adds and removes none; erasing the current entry inside
    // this loop would break the iteration.
    for (auto& [id, request] : pendingRequests_) {
        engine::log::info("purchase of ", id, " unanswered: sent again after the login");
        send(request);
    }
}
