#include "data/M_ItemCache.h"

#include "data/CacheManager.h"
#include "data/ConfigLookup.h"
#include "data/GameManagerTables.h"
#include "data/Stat.h"
#include "heroes/M_HeroCache.h"
#include "items/M_Item.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

M_ItemCache::M_ItemCache(const engine::ParamObject& entry) {
    if (entry.containsKey("id")) id = entry.getText("id");
    if (entry.containsKey("hash")) hash = entry.getText("hash");
    if (entry.containsKey("level")) lv = entry.getInt("level");
    if (entry.containsKey("exp")) exp = entry.getInt("exp");
    if (entry.containsKey("star")) star = entry.getInt("star");
    if (entry.containsKey("count")) amount = entry.getInt("count");
    getPower();
}

void M_ItemCache::getPower() {
    power = Stat::getPowerItem(getListAtrr());
}

void M_ItemCache::calcPower() {
    getPower();
    for (const auto& gem : *ListNgoc) power += gem->power;
}

std::vector<M_Attribute> M_ItemCache::getListAtrr() const {
    const GameManagerTables* manager = GameManagerTables::instance;
    const M_Item* kind = manager ? config_lookup::find(manager->ListItemLvDic, id) : nullptr;
    DATA_FAIL_IF(!kind, {}, "equipment level kind missing: ", id, " (item ", hash, ")");
    const M_ItemLv* atLevel = kind->ExpNeedByLv.find(lv);
    DATA_FAIL_IF(!atLevel, {}, "equipment kind ", id, " has no level ", lv);
    std::vector<M_Attribute> attributes;
    attributes.reserve(atLevel->AttrValueById.size());
    for (const auto& [attr, value] : atLevel->AttrValueById) attributes.push_back({attr, value});
    return attributes;
}

const M_Item* M_ItemCache::getBaseInfo() const {
    const GameManagerTables* manager = GameManagerTables::instance;
    return manager ? config_lookup::find(manager->ListItemsInfoDic, id) : nullptr;
}

std::int32_t M_ItemCache::getItemPosition() const {
    const M_Item* kind = getBaseInfo();
    DATA_FAIL_IF(!kind, -1, "equipment kind missing: ", id, " (item ", hash, ")");
    return kind->position;
}

std::shared_ptr<M_ItemCache> M_ItemCache::clone() const {
    auto copy = std::make_shared<M_ItemCache>();
    copy->id = id;
    copy->lv = lv;
    copy->star = star;
    copy->exp = exp;
    copy->power = power;
    copy->owner = owner;
    *copy->ListNgoc = *ListNgoc;
    return copy;
}

void M_ItemCache::updateOwner(const std::shared_ptr<M_HeroCache>& hero) {
    owner = hero;
    for (const auto& gem : *ListNgoc) {
        gem->itemEquip = weak_from_this();
        gem->owner = hero;
    }
}

void M_ItemCache::unEquipFromHero(bool update) {
    const std::shared_ptr<M_HeroCache> hero = owner.lock();
    DATA_FAIL_IF_VOID(!hero, "unequip of item ", hash, " that no hero wears");
    hero->listItem.erase(getItemPosition());
    owner.reset();
    for (const auto& gem : *ListNgoc) gem->owner.reset();
    const auto self = shared_from_this();
    if (update) CacheManager::Equips.Update(self);
    CacheManager::Heros.RemoveEquip(self);
}

void M_ItemCache::removeGem(bool update) {
    if (!hasGem()) {
        engine::log::error("ITEM ", hash, " K CÓ NGọc");
        return;
    }
    const auto self = shared_from_this();  // the caches may drop their hold on this item
    ListNgoc->front()->unequipFromItem(update);
    const std::int32_t remembered = amount;
    const bool inBag = !owner.lock();
    if (inBag) CacheManager::Equips.Remove(self);
    ListNgoc->erase(ListNgoc->begin());
    if (inBag) {
        auto gemless = std::static_pointer_cast<M_ItemCache>(Clone());
        gemless->amount = remembered;
        gemless->calcPower();
        CacheManager::Equips.Add(gemless);
    }
    calcPower();
}

void M_ItemCache::updateGemtoItem(const std::shared_ptr<M_GemCache>& gem) {
    DATA_FAIL_IF_VOID(!gem, "no gem to put into item ", hash);
    const auto self = shared_from_this();
    const std::shared_ptr<M_ItemCache> other = gem->itemEquip.lock();
    const bool fromOtherItem = other && other != self;
    if (!hasGem()) {
        if (fromOtherItem) other->removeGem(false);
        ListNgoc->push_back(gem);
    } else if (fromOtherItem) {
        // The two gems change places.
        const std::shared_ptr<M_GemCache> mine = ListNgoc->front();
        mine->itemEquip = other;
        mine->owner = other->owner;
        if (other->hasGem())
            other->ListNgoc->front() = mine;
        else
            other->ListNgoc->push_back(mine);
        ListNgoc->front() = gem;
    } else if (!other) {
        removeGem(true);
        ListNgoc->push_back(gem);
    }
    gem->itemEquip = self;
    gem->owner = owner;
    calcPower();
    CacheManager::GemsEquiped.Update(gem);
}
