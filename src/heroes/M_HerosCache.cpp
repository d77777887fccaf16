#include "heroes/M_HerosCache.h"

#include "data/CacheManager.h"
#include "data/M_ItemCache.h"
#include "heroes/ListHeroSendUtil.h"

engine::Routine M_HerosCache::_LoadData() {
    return loadAndWait(
        this,
        [] {
            CacheManager::isGetHeros = false;
            ListHeroSendUtil::RequestGetHeros();
        },
        [] { return CacheManager::isGetHeros; }, "Heros");
}

void M_HerosCache::Clear() {
    A_DatasCache::Clear();
    listHeroIds.clear();
    equipIndex.clear();
}

void M_HerosCache::RemoveEquip(const std::shared_ptr<M_ItemCache>& item) {
    if (item) equipIndex.erase(item->hash);
}
