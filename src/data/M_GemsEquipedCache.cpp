#include "data/M_GemsEquipedCache.h"

engine::Routine M_GemsEquipedCache::_LoadData() {
    co_return;
}

void M_GemsEquipedCache::Add(Ptr item) {
    if (item && dict && dict->contains(item->hash)) {
        engine::log::error("Cache: Add Gem Same Hash In Equip: ", item->hash);
        return;
    }
    A_DatasCache::Add(item, {});
}

void M_GemsEquipedCache::Remove(std::string_view hash) {
    if (dict) dict->erase(hash);
}
