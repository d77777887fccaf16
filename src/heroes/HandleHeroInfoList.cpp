// The hero list (16000), owned kinds (16001), hero info (16002) and the items for a slot
// (16004).

#include "data/CacheManager.h"
#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "data/Stat.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/M_HeroCache.h"
#include "items/M_Item.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/GameManager.h"

namespace {

using HeroPtr = std::shared_ptr<M_HeroCache>;
using ItemPtr = std::shared_ptr<M_ItemCache>;

/// Calls visit(element, index) for each object of an optional object array; an element that
/// is not an object is logged and skipped.
template <class Visit>
void forEachObject(const engine::ParamObject& params, const char* key, const char* reply,
                   Visit visit) {
    const engine::ParamArray* list = params.tryGetArray(key);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject* element = list->tryGetObject(i);
        if (!element) {
            engine::log::error(reply, ": \"", key, "\" element ", i, " is not an object");
            continue;
        }
        visit(*element);
    }
}

/// A worn gem of the hero list: its power joins the item's.
std::shared_ptr<M_GemCache> wornGem(const engine::ParamObject& entry, const ItemPtr& item,
                                    const HeroPtr& hero) {
    auto gem = std::make_shared<M_GemCache>();
    gem->hash = entry.getText("hash");
    gem->id = entry.getText("id");
    gem->level = entry.getInt("level");
    gem->getPower();
    gem->owner = hero;
    gem->itemEquip = item;
    return gem;
}

/// A worn item of the hero list with its gems, stored in the hero's slot, the worn-item index
/// and (its gems) GemsEquiped; its power (gems included) joins the hero's.
void wearItem(const engine::ParamObject& entry, const HeroPtr& hero) {
    auto item = std::make_shared<M_ItemCache>();
    item->hash = entry.getText("hash");
    item->id = entry.getText("id");
    item->star = entry.getInt("star");
    item->lv = entry.getInt("level");
    item->exp = entry.getInt("exp");
    item->getPower();
    item->owner = hero;
    if (const engine::ParamArray* stones = entry.tryGetArray("stone"))
        item->ListNgoc->reserve(stones->size());
    forEachObject(entry, "stone", "hero list", [&](const engine::ParamObject& stone) {
        auto gem = wornGem(stone, item, hero);
        item->power += gem->power;
        item->ListNgoc->push_back(std::move(gem));
    });
    const std::int32_t slot = item->getItemPosition();  // -1 logged for an unknown kind
    if (slot >= 0) {
        if (hero->listItem.contains(slot))
            engine::log::error("hero list: hero ", hero->hash, " wears two items in slot ", slot,
                               "; ", item->hash, " kept");
        hero->listItem[slot] = item;
    }
    CacheManager::Heros.AddEquip(item);
    for (const auto& gem : *item->ListNgoc) CacheManager::GemsEquiped.Add(gem);
    hero->power += item->power;
}

HeroPtr listedHero(const engine::ParamObject& entry) {
    auto hero = std::make_shared<M_HeroCache>();
    hero->id = entry.getText("id");
    hero->star = entry.getShort("star");
    hero->level = entry.getShort("level");
    hero->hash = entry.getText("hashHero");
    hero->blessing = entry.getBool("blessing");
    Stat::calcStatChangeLevel(*hero);
    hero->power = Stat::getPowerHero(*hero);
    forEachObject(entry, "equipment", "hero list",
                  [&](const engine::ParamObject& item) { wearItem(item, hero); });
    forEachObject(entry, "skills", "hero list", [&](const engine::ParamObject& skill) {
        hero->listSkill.push_back(
            {.id = skill.getText("id"), .name = {}, .levels = skill.getInt("level")});
    });
    return hero;
}

/// Stores the setting unless it already holds the value: every write is a synced write.
template <class Value>
void storeSetting(const char* key, std::optional<Value> value) {
    DATA_FAIL_IF_VOID(!value, "hero list: no readable \"", key, "\"");
    const int stored = static_cast<int>(*value);
    if (engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key) == stored) return;
    engine::PlayerPrefs::SetInt(key, stored);
}

}  // namespace

void HandleHeroInfo::forgetWornItems() {
    M_HerosCache& heroes = CacheManager::Heros;
    // Only the worn items' gems: GemsEquiped also holds the gems of bag items.
    for (const auto& [hash, item] : heroes.equips)
        for (const auto& gem : *item->ListNgoc) CacheManager::GemsEquiped.Remove(gem->hash);
    heroes.equips.clear();
    heroes.blessings.clear();
}

void HandleHeroInfo::HandleGetHeross(const engine::ParamObject& params) {
    forgetWornItems();
    CacheManager::Heros.Init();
    std::vector<HeroPtr> heroes;
    const engine::ParamArray* list = params.tryGetArray("listHero");
    if (!list) engine::log::error("hero list: no \"listHero\" array");
    if (list) heroes.reserve(list->size());
    forEachObject(params, "listHero", "hero list", [&](const engine::ParamObject& entry) {
        try {
            heroes.push_back(listedHero(entry));
        } catch (const engine::ParamReadError& error) {
            engine::log::error("hero list: hero skipped: ", error.what());
        }
    });
    storeSetting("heroBagSize", params.tryGetShort("maxBagHero"));
    storeSetting("upgradeBagCount", params.tryGetByte("count"));
    CacheManager::Heros.Update(heroes);
    CacheManager::isGetHeros = true;
}

void HandleHeroInfo::getStartLH(const engine::ParamObject& params) {
    CacheManager::Heros.AddId(params.getTextArray("id"));
    if (screens.heroList) screens.heroList();
}

void HandleHeroInfo::getHeroInfo(const engine::ParamObject& params) {
    const std::string& hash = params.getText("hashHero");
    const auto found = herosDic.find(hash);
    DATA_FAIL_IF_VOID(found == herosDic.end() || !found->second, "hero info for ", hash,
                      ": no hero kind kept under that hash; reply dropped");
    M_Hero& hero = *found->second;
    hero.hash = hash;
    hero.star = params.getShort("star");
    hero.level = params.getShort("level");
    const engine::ParamObject& attr = params.getObject("attr");
    hero.health = attr.getFloat("hp");
    hero.strength = attr.getFloat("str");
    hero.intelligence = attr.getFloat("int");
    hero.dexterity = attr.getFloat("dex");
    hero.armor = attr.getFloat("arm");
    hero.magicResistance = attr.getFloat("mr");
    hero.agility = attr.getFloat("agi");
    hero.crit = attr.getFloat("crit");
    hero.critBonus = attr.getFloat("critD");
    hero.armorPenetration = attr.getFloat("apen");
    hero.magicPenetration = attr.getFloat("mpen");
    hero.tenacity = attr.getFloat("ten");
    hero.elusivness = attr.getFloat("elu");
    hero.power = attr.getInt("power");
    hero.equipment.clear();
    forEachObject(params, "equipment", "hero info", [&](const engine::ParamObject& entry) {
        auto item = std::make_shared<M_Item>();
        item->power = entry.getInt("power");
        item->hash = entry.getText("hashItem");
        item->id = entry.getText("id");
        item->position = entry.getInt("position");
        item->lv = entry.getInt("level");
        item->star = entry.getInt("star");
        item->UpdateItemById(item->id, false);
        forEachObject(entry, "stone", "hero info", [&](const engine::ParamObject& stone) {
            M_Ngoc& gem = item->ListNgoc.emplace_back();
            gem.hash = stone.getText("hashS");
            gem.id = stone.getText("id");
            gem.level = stone.getInt("level");
            gem.power = stone.getInt("power");
            const GameManager* manager = GameManager::instance;
            const auto* kind = manager ? manager->stoneDics.find(gem.id) : nullptr;
            if (kind) gem.type = (*kind)->type;
        });
        hero.equipment[item->position] = item;
    });
    hero.skills = std::make_shared<std::vector<M_Skill>>();
    forEachObject(params, "skills", "hero info", [&](const engine::ParamObject& entry) {
        M_Skill& skill = hero.skills->emplace_back();
        skill.sId = entry.getText("id");
        skill.sLevel = entry.getInt("level");
        const GameManager* manager = GameManager::instance;
        const auto* known = manager ? manager->skillDesc.find(skill.sId) : nullptr;
        if (!known) return;
        skill.sName = (*known)->sName;
        skill.sDesc = (*known)->sDesc;
    });
}

void HandleHeroInfo::HandleListEquipment(const engine::ParamObject& params) {
    listItemOwners.clear();
    forEachObject(params, "equipment", "slot items", [&](const engine::ParamObject& entry) {
        auto item = std::make_shared<M_ItemCache>();
        item->hash = entry.getText("hashItem");
        item->id = entry.getText("id");
        item->lv = entry.getInt("level");
        item->amount = entry.getInt("count");
        item->power = entry.getInt("power");
        item->star = entry.getInt("star");
        forEachObject(entry, "stone", "slot items", [&](const engine::ParamObject& stone) {
            auto gem = std::make_shared<M_GemCache>();
            gem->hash = stone.getText("hash");
            gem->id = stone.getText("id");
            gem->level = stone.getInt("level");
            gem->itemEquip = item;
            item->ListNgoc->push_back(std::move(gem));
        });
        if (const engine::ParamObject* wearer = entry.tryGetObject("hero")) {
            auto owner = std::make_shared<M_HeroCache>();  // a detached record, not the cache's
            owner->hash = wearer->getText("hashHero");
            owner->id = wearer->getText("id");
            owner->level = wearer->getShort("level");
            owner->star = wearer->getShort("star");
            item->updateOwner(owner);
            listItemOwners.push_back(std::move(owner));
        }
        CacheManager::Equips.Update(item);
    });
    if (screens.slotItems) screens.slotItems();
}
