#include "shop/IAPManager.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "connection/LoadingManager.h"
#include "platform/core/Log.h"
#include "platform/sdk/Sdk.h"
#include "shell/GameManager.h"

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

void notice(const char* text) {
    if (GameManager::instance) GameManager::instance->showNoti(text, true);
}

bool isGameProduct(std::string_view id) {
    return std::any_of(IAPManager::kProductIds.begin(), IAPManager::kProductIds.end(),
                       [id](const char* known) { return id == known; });
}

}  // namespace

IAPManager& IAPManager::Instance() {
    static IAPManager manager;
    return manager;
}

void IAPManager::LoadDataNW(Callback OnSuccess, Callback OnFailed) {
    IAPManager& manager = Instance();
    manager.onSuccess_ = std::move(OnSuccess);
    manager.onFailed_ = std::move(OnFailed);
    engine::sdk::services().store.initialize({kProductIds.begin(), kProductIds.end()}, &manager);
}

void IAPManager::OnInitialized() {
    engine::log::info("store initialised");
    for (const engine::sdk::StoreProduct& product : engine::sdk::services().store.products()) {
        dicsProducts.insert_or_assign(product.definitionId, product);
    }
    if (onSuccess_) onSuccess_();
}

void IAPManager::OnInitializeFailed(engine::sdk::InitializationFailureReason reason) {
    using Reason = engine::sdk::InitializationFailureReason;
    const char* name = engine::sdk::reasonName(reason);
    if (reason == Reason::NoProductsAvailable || reason == Reason::AppNotKnown) notice(name);
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    engine::log::warn("store initialisation failed: ", name);
    notice(name);
    if (onFailed_) onFailed_();
}

engine::sdk::ProcessingResult IAPManager::ProcessPurchase(
    const engine::sdk::StoreProduct& product) {
    if (!isGameProduct(product.definitionId)) {
        engine::log::warn("purchase of an unknown product ", product.definitionId, " ignored");
        return engine::sdk::ProcessingResult::Complete;
    }
    // Nothing here credits a purchase yet: it stays pending with the store, which offers it
    // again after the next initialisation, so no paid purchase is lost.
    engine::log::error("purchase of ", product.definitionId, " left pending: not forwarded");
    return engine::sdk::ProcessingResult::Pending;
}

void IAPManager::OnPurchaseFailed(const engine::sdk::StoreProduct& product,
                                  engine::sdk::PurchaseFailureReason reason) {
    using Reason = engine::sdk::PurchaseFailureReason;
    const char* name = engine::sdk::reasonName(reason);
    if (reason != Reason::PurchasingUnavailable && reason != Reason::UserCancelled) notice(name);
    engine::log::warn("purchase of ", product.definitionId, " failed: ", name);
    notice(name);
}
