#include "heroes/M_HerosCache.h"

#include <algorithm>
#include <optional>

#include "data/CacheManager.h"
#include "data/ConfigLookup.h"
#include "data/M_ItemCache.h"
#include "heroes/ListHeroSendUtil.h"
#include "heroes/M_Hero.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"

engine::Routine M_HerosCache::_LoadData() {
    return loadAndWait(
        this,
        [] {
            CacheManager::isGetHeros = false;
            ListHeroSendUtil::RequestGetHeros();
        },
        [] { return CacheManager::isGetHeros; }, "Heros");
}

void M_HerosCache::Add(Ptr hero) {
    A_DatasCache::Add(hero, {});
}

void M_HerosCache::Remove(Ptr hero) {
    A_DatasCache::Remove(hero, {});
    if (dict && hero) dropBlessing(hero->hash);
}

void M_HerosCache::Update(Ptr hero) {
    if (!dict || !hero) {
        A_DatasCache::Update(hero, {});  // logs (and starts loading when not loaded)
        return;
    }
    A_DatasCache::Update(hero, {});
    if (!hero->blessing) {
        dropBlessing(hero->hash);
        return;
    }
    const auto listed = std::find_if(blessings.begin(), blessings.end(), [&](const Ptr& blessed) {
        return blessed->hash == hero->hash;
    });
    if (listed == blessings.end())
        blessings.push_back(hero);
    else
        *listed = hero;  // the dictionary's new record for that hash
}

void M_HerosCache::Update(const std::vector<Ptr>& heroes) {
    for (const Ptr& hero : heroes) Update(hero);
}

void M_HerosCache::Clear() {
    A_DatasCache::Clear();
    ids.clear();
    equips.clear();
    blessings.clear();
}

void M_HerosCache::AddId(const std::vector<std::string>& kindIds) {
    for (const std::string& id : kindIds)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

void M_HerosCache::AddEquip(const ItemPtr& item) {
    DATA_FAIL_IF_VOID(!item, "Cache: Add Equip Null In Hero");
    if (equips.contains(item->hash)) {
        engine::log::error("Cache: Add Equip Same Hash In Hero: ", item->hash);
        return;
    }
    equips.emplace(item->hash, item);
}

void M_HerosCache::RemoveEquip(const ItemPtr& item) {
    if (!item) return;
    if (equips.erase(item->hash) == 0)
        engine::log::error("Cache: Equip In Hero Not Exit: ", item->hash);
}

void M_HerosCache::UpdateEquip(const ItemPtr& item) {
    if (!item) return;
    const auto found = equips.find(item->hash);
    if (found == equips.end())
        AddEquip(item);
    else
        found->second = item;
}

bool M_HerosCache::isBlessed(const std::string& hash) const {
    return std::any_of(blessings.begin(), blessings.end(),
                       [&](const Ptr& blessed) { return blessed->hash == hash; });
}

void M_HerosCache::dropBlessing(const std::string& hash) {
    const auto listed = std::find_if(blessings.begin(), blessings.end(),
                                     [&](const Ptr& blessed) { return blessed->hash == hash; });
    if (listed != blessings.end()) blessings.erase(listed);
}

namespace {

std::int32_t ownLevel(const M_HeroCache& hero) {
    return hero.blessing ? hero.oldLevel : hero.level;
}

/// The level cap of the kind's highest star; none (logged) when the kind or cap is unknown.
std::optional<std::int32_t> highestStarCap(const M_HeroCache& hero) {
    const GameManager* manager = GameManager::instance;
    const M_Hero* kind = hero.getBaseInfo();
    DATA_FAIL_IF(!manager || !kind, std::nullopt, "blessing cap: hero kind missing: ", hero.id);
    const int* cap = manager->HeroMaxLevelConfig.find(kind->maxStar);
    DATA_FAIL_IF(!cap, std::nullopt, "blessing cap: no level cap for star ", kind->maxStar);
    return *cap;
}

}  // namespace

void M_HerosCache::CheckBlessingLevel() {
    if (!dict || dict->empty()) return;
    std::vector<Ptr> byLevel;
    byLevel.reserve(dict->size());
    dict->forEach([&](const std::string&, const Ptr& hero) {
        byLevel.push_back(hero);
        return true;
    });
    std::stable_sort(byLevel.begin(), byLevel.end(),
                     [](const Ptr& a, const Ptr& b) { return ownLevel(*a) > ownLevel(*b); });
    const Ptr reference = byLevel[std::min<std::size_t>(4, byLevel.size() - 1)];
    if (reference->blessing) {
        reference->blessing = false;
        reference->level = reference->oldLevel;
        dropBlessing(reference->hash);
        reference->calcPower();
    }
    for (const Ptr& blessed : blessings) {
        blessed->level = reference->level;
        if (const auto cap = highestStarCap(*blessed))
            blessed->level = std::min(blessed->level, *cap);
        blessed->calcPower();
    }
}

void M_HerosCache::SetBlessingHero(const std::string& pHash, bool isBlessing, std::int32_t level) {
    const Ptr hero = dict ? dict->find(pHash) : Ptr{};
    if (!hero) return;
    hero->blessing = isBlessing;
    hero->oldLevel = hero->level;
    hero->level = level;
    hero->calcPower();  // recomputes the stats first
    if (isBlessing) {
        if (isBlessed(pHash))
            engine::log::error("Cache: Blessing Hero: ", pHash, " Blessinged");
        else
            blessings.push_back(hero);
    } else if (isBlessed(pHash)) {
        dropBlessing(pHash);
    } else {
        engine::log::error("Cache: Blessing Hero: ", pHash, " Not Blessinged");
    }
}
