#include "data/M_GemCache.h"

#include "data/CacheManager.h"
#include "data/ConfigLookup.h"
#include "data/GameManagerTables.h"
#include "data/M_ItemCache.h"
#include "data/Stat.h"
#include "heroes/M_HeroCache.h"
#include "items/M_Ngoc.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

M_GemCache::M_GemCache(const engine::ParamObject& entry) {
    if (entry.containsKey("idS")) id = entry.getText("idS");
    if (entry.containsKey("countS")) amount = entry.getInt("countS");
    if (entry.containsKey("hashS")) hash = entry.getText("hashS");
    if (entry.containsKey("levelS")) level = entry.getInt("levelS");
    getPower();
}

void M_GemCache::getPower() {
    power = Stat::getPowerItem(getListAttr());
}

const M_Ngoc* M_GemCache::getBaseInfo() const {
    const GameManagerTables* manager = GameManagerTables::instance;
    return manager ? config_lookup::find(manager->stoneDics, id) : nullptr;
}

std::vector<M_Attribute> M_GemCache::getListAttr() const {
    const M_Ngoc* kind = getBaseInfo();
    DATA_FAIL_IF(!kind, {}, "gem kind missing: ", id, " (gem ", hash, ")");
    const auto atLevel = kind->attrByLv.find(level);
    DATA_FAIL_IF(atLevel == kind->attrByLv.end(), {}, "gem kind ", id, " has no level ", level);
    return atLevel->second;
}

std::shared_ptr<M_GemCache> M_GemCache::clone() const {
    auto copy = std::make_shared<M_GemCache>();
    copy->id = id;
    copy->level = level;
    copy->power = power;
    copy->itemEquip = itemEquip;
    copy->owner = owner;
    return copy;
}

void M_GemCache::updateItemEquip(const std::shared_ptr<M_ItemCache>& item) {
    itemEquip = item;
    owner = item ? item->owner : std::weak_ptr<M_HeroCache>{};
}

void M_GemCache::unequipFromItem(bool update) {
    if (update && itemEquip.lock()) CacheManager::Gems.Update(shared_from_this());
    owner.reset();
    itemEquip.reset();
}
