#include "shop/M_MoneysCache.h"

#include "data/CacheManager.h"
#include "items/BagSendUtil.h"

engine::Routine M_MoneysCache::_LoadData() {
    return loadAndWait(
        this,
        [] {
            CacheManager::isGetMoneys = false;
            BagSendUtil::RequestGetMoneys();
        },
        [] { return CacheManager::isGetMoneys; }, "Moneys");
}
