#include "heroes/M_HeroCache.h"

#include "data/CacheManager.h"
#include "data/ConfigLookup.h"
#include "data/M_ItemCache.h"
#include "data/Stat.h"
#include "heroes/M_Hero.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"

const M_Hero* M_HeroCache::getBaseInfo() const {
    const GameManager* manager = GameManager::instance;
    return manager ? config_lookup::find(manager->herosDic, id) : nullptr;
}

void M_HeroCache::calcPower() {
    getPower();
    for (const auto& [slot, item] : listItem)
        if (item) power += item->power;
}

void M_HeroCache::getPower() {
    Stat::calcStatChangeLevel(*this);
    power = Stat::getPowerHero(*this);
}

std::vector<std::shared_ptr<M_ItemCache>> M_HeroCache::getListItem() const {
    std::vector<std::shared_ptr<M_ItemCache>> items;
    items.reserve(listItem.size());
    for (const auto& [slot, item] : listItem) items.push_back(item);
    return items;
}

std::shared_ptr<M_ItemCache> M_HeroCache::getItemByPos(std::int32_t pos) const {
    const auto found = listItem.find(pos);
    DATA_FAIL_IF(found == listItem.end(), {}, "hero ", hash, " wears nothing in slot ", pos);
    return found->second;
}

void M_HeroCache::removeItemByPos(std::int32_t pos, const std::string&) {
    if (const std::shared_ptr<M_ItemCache> item = getItemByPos(pos)) item->unEquipFromHero(true);
    calcPower();
}

void M_HeroCache::updateItemToListEquip(const std::shared_ptr<M_ItemCache>& it,
                                        const std::shared_ptr<M_ItemCache>& temp) {
    DATA_FAIL_IF_VOID(!it, "no item to put on hero ", hash);
    const std::shared_ptr<M_HeroCache> self = weak_from_this().lock();
    DATA_FAIL_IF_VOID(!self, "hero ", hash, " is not a shared record: item ", it->hash,
                      " not put on");
    const std::int32_t slot = it->getItemPosition();
    DATA_FAIL_IF_VOID(slot < 0, "item ", it->hash, " has no slot for hero ", hash);
    const std::shared_ptr<M_HeroCache> other = it->owner.lock();
    const bool fromOtherHero = other && other != self;
    const auto worn = listItem.find(slot);
    const std::shared_ptr<M_ItemCache> current = worn == listItem.end() ? nullptr : worn->second;
    if (current == it) {
        calcPower();
        return;
    }
    if (current) {
        if (fromOtherHero) {
            other->listItem[slot] = current;
            current->updateOwner(other);
        } else {
            if (temp) CacheManager::Equips.Remove(temp);
            current->unEquipFromHero(true);
        }
        CacheManager::Heros.UpdateEquip(it);
    } else {
        if (fromOtherHero)
            it->unEquipFromHero(false);
        else if (temp)
            CacheManager::Equips.Remove(temp);
        CacheManager::Heros.UpdateEquip(it);
    }
    listItem[slot] = it;
    it->updateOwner(self);
    calcPower();
    // The other hero's figure changes too (its slot holds another item or none now).
    if (fromOtherHero) other->calcPower();
}
