#pragma once
// The shop's start-up list run as the client runs it, and its registrations undone when the
// case ends, so a case sees exactly the hooks and templates the client sets.

#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "connection/HandleUserInfo.h"
#include "items/bag/BagHandle.h"
#include "platform/sdk/Sdk.h"
#include "shop/IAPHandle.h"
#include "shop/ShopStartup.h"

namespace shop_test {

class ShopStartupInPlace {
public:
    ShopStartupInPlace() { registerShopFeatures(); }
    ~ShopStartupInPlace() {
        IAPHandle::screens = {};
        BagHandle::screens = {};
        HandleUserInfo::screens = {};
        GameHandleExtension::clearHandlers();
        ConnectionHooks::clear();
        engine::sdk::resetServices();
    }
    ShopStartupInPlace(const ShopStartupInPlace&) = delete;
    ShopStartupInPlace& operator=(const ShopStartupInPlace&) = delete;
};

}  // namespace shop_test
