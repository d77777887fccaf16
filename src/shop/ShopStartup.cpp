#include "shop/ShopStartup.h"

#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "data/CacheManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/sdk/Sdk.h"
#include "shop/IAPHandle.h"
#include "shop/IAPManager.h"
#include "shop/IAP_Scenes.h"
#include "shop/TavernTemplates.h"

void registerShopFeatures() {
    GameHandleExtension::registerHandler(ResponseHandler::IAPHandle, &IAPHandle::onMessage);
    ConnectionHooks::loadStoreProducts = [] { IAPManager::LoadDataNW({}, {}); };
    ConnectionHooks::resendPendingPurchases = [] {
        IAPManager::Instance().resendPendingPurchases();
    };
    ConnectionHooks::storeShowSkyMarket = [] {
        if (IAP_Scenes::Instance) IAP_Scenes::Instance->onClickSkyMarket();
    };
    ConnectionHooks::markShowSpecialEvent = [] { CacheManager::isShowSpecialEvent = true; };
    registerTavernTemplates();
    engine::sdk::services().store.loadCatalogue((engine::config::folder() / "store.json").string());
}
