/*
 * Connects the shop's screens to the connection, bag and store code by filling callback slots, so
 * that code calls a std::function-like hook and not a screen class. Callbacks that touch a screen
 * look up its instance when they run, not when they are stored, so they may be stored before the
 * screen exists and do nothing while it is absent. Templates, response handlers and connection
 * hooks are filled in one pass, and the store catalogue is loaded last.
 */
#include "shop/ShopStartup.h"

#include <cstdlib>

#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "connection/HandleUserInfo.h"
#include "data/CacheManager.h"
#include "items/bag/BagHandle.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Templates.h"
#include "platform/sdk/Sdk.h"
#include "shell/GameManager.h"
#include "shell/UiManager.h"
#include "shop/EnergyPrefTemplate.h"
#include "shop/Energy_Pref.h"
#include "shop/EventBannerPrf.h"
#include "shop/IAPEvent.h"
#include "shop/IAPHandle.h"
#include "shop/IAPManager.h"
#include "shop/IAPStoreTemplates.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"
#include "shop/SevenDayTemplates.h"
#include "shop/ShopHandle.h"
#include "shop/ShopUI.h"
#include "shop/ShopUITemplates.h"
#include "shop/TavernTemplates.h"
#include "shop/giftPrf.h"
#include "shop/referralPrf.h"

namespace {

/// The store screen's part of the store answers.
void connectStoreScreen() {
    IAPHandle::screens.storePackageTab = [](const std::string& tab, auto packages) {
        IAP_Scenes* store = IAP_Scenes::Instance;
        // The number follows the three letters of "tab": "tab12" gives 12. The length test keeps
        // the + 3 inside the text; a name of three characters or fewer gives 0, as does one with
        // no digits after the prefix.
        const int number = tab.size() > 3 ? std::atoi(tab.c_str() + 3) : 0;
        if (store) store->OnHandlePackages(number, std::move(packages));
    };
    // The three names exclude each other, so the pass is moved at most once although the tests are
    // not chained with else. A pass for another tab name is dropped.
    IAPHandle::screens.storePassTab = [](const std::string& tab, M_IAPDungeon pass) {
        IAP_Scenes* store = IAP_Scenes::Instance;
        if (!store) return;
        if (tab == "tab43") store->OnHandle43(std::move(pass));
        if (tab == "tab44") store->OnHandle44(std::move(pass));
        if (tab == "tab45") store->OnHandle45(std::move(pass));
    };
    IAPHandle::screens.storePackageBought = [](const std::string& productId, std::int32_t timeR) {
        if (IAP_Scenes* store = IAP_Scenes::Instance)
            store->OnHandleGetRewardPackage(productId, timeR);
    };
    IAPHandle::screens.storePassClaimed = [](std::int32_t pass, std::int32_t position,
                                             IAP_DungeonItem::ClaimType type) {
        if (IAP_Scenes* store = IAP_Scenes::Instance)
            store->OnHandleGetReward(pass, position, type);
    };
    // The offer's board is found by product id among those UiManager keeps, and the card inside it
    // is told of the purchase. With no shell, no board under that id or no card in the board,
    // nothing happens here.
    IAPHandle::screens.popupOfferBought = [](const std::string& productId) {
        const UiManager* shell = UiManager::instance;
        if (!shell) return;
        const auto board = shell->dicsIAP_UI.find(productId);
        engine::GameObject* shown =
            board != shell->dicsIAP_UI.end() ? board->second.get() : nullptr;
        if (auto* card = shown ? shown->getComponentInChildren<IAP_PacketPrefabs>(true) : nullptr)
            card->HandleBuy();
    };
    IAPHandle::screens.specialOffers = &IAPEvent::onSpecialOffers;
    // Redraws the diamond counter alone; the soft-currency counters have their own hook,
    // shopUpdateMoney, which is filled below.
    BagHandle::screens.storeUpdateMoney = [] {
        if (IAP_Scenes::Instance) IAP_Scenes::Instance->updateMoney(IAP_Scenes::MType::Diamond);
    };
}

/// The soft-currency shop: its answers, its screen and its counters.
void connectSoftCurrencyShop() {
    shop_templates::registerShopScreenTemplates();
    GameHandleExtension::registerHandler(ResponseHandler::ShopHandle, &ShopHandle::onMessage);
    BagHandle::screens.shopUpdateMoney = [] {
        if (ShopUI::instance) ShopUI::instance->updateMoney();
    };
}

/// The energy box and its claim answer.
void connectEnergyBox() {
    shop_templates::registerEnergyTemplates();
    BagHandle::screens.energyBought = [](const std::string& offerId) {
        if (Energy_Pref::Instance) Energy_Pref::Instance->HandleBuy(offerId);
    };
}

/// The event banners, welcome gifts, referral and gift code: their templates and the gift
/// code's reward popup (the event and invite answers are registered with the modes).
void connectEventsAndReferral() {
    engine::Templates::add(EventBannerPrf::kTemplate, &EventBannerPrf::build);
    engine::Templates::add(giftPrf::kTemplate, &giftPrf::build);
    engine::Templates::add(referralPrf::kTemplate, &referralPrf::build);
    // The screen manager is looked up for each reward list, so rewards that arrive before it
    // exists are not shown and are not kept for later.
    HandleUserInfo::screens.showRewards = [](const std::vector<M_ItemRes>& rewards) {
        if (GameManager::instance) GameManager::instance->showRewardPrf(rewards, nullptr, {}, true);
    };
}

}  // namespace

void registerShopFeatures() {
    iap_templates::registerTemplates();
    seven_day_templates::registerTemplates();
    connectStoreScreen();
    connectSoftCurrencyShop();
    connectEnergyBox();
    connectEventsAndReferral();
    GameHandleExtension::registerHandler(ResponseHandler::IAPHandle, &IAPHandle::onMessage);
    // Wrapped in a lambda because LoadDataNW takes two arguments and the hook passes none; both
    // are given empty.
    ConnectionHooks::loadStoreProducts = [] { IAPManager::LoadDataNW({}, {}); };
    ConnectionHooks::resendPendingPurchases = [] {
        IAPManager::Instance().resendPendingPurchases();
    };
    ConnectionHooks::storeShowSkyMarket = [] {
        if (IAP_Scenes::Instance) IAP_Scenes::Instance->onClickSkyMarket();
    };
    // Only raises a flag in the cache and opens nothing itself, so it works whether or not a
    // screen exists.
    ConnectionHooks::markShowSpecialEvent = [] { CacheManager::isShowSpecialEvent = true; };
    registerTavernTemplates();
    engine::sdk::services().store.loadCatalogue((engine::config::folder() / "store.json").string());
}
