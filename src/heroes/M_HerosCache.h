#pragma once
// The owned heroes by hash (CacheManager::Heros), loaded by the hero list request (16000),
// with the items any hero wears, the kind ids ever owned and the blessed heroes.
//   - Add, Remove and Update follow the shared cache rules; Remove and Update keep
//     `blessings` in step (a hero listed once, by hash). FindSimilar matches nothing.
//   - Clear drops the dictionary (not loaded) and empties the three lists.
//   - CheckBlessingLevel gives every blessed hero the level of the reference hero (the fifth
//     highest own level, or the last), capped by its kind's highest-star level cap.
// Main thread only; records are shared with the screens.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/A_DatasCache.h"
#include "heroes/M_HeroCache.h"

class M_ItemCache;

class M_HerosCache : public A_DatasCache<M_HeroCache> {
public:
    using ItemPtr = std::shared_ptr<M_ItemCache>;
    using EquipMap = std::map<std::string, ItemPtr, std::less<>>;
    using A_DatasCache::FindSimilar;

    /// The blessed owned heroes (the same records as the dictionary's).
    std::vector<Ptr> blessings;
    /// Item hash → item, for every item an owned hero wears (bag items are in Equips).
    EquipMap equips;
    /// Hero kind ids ever owned, without repeats, in arrival order.
    std::vector<std::string> ids;

    EquipMap& Equips() { return equips; }
    void Equips(EquipMap value) { equips = std::move(value); }
    std::vector<std::string>& Ids() { return ids; }
    void Ids(std::vector<std::string> value) { ids = std::move(value); }

    /// Clears the loaded flag, sends 16000 and waits until its reply sets the flag.
    engine::Routine _LoadData() override;
    Ptr FindSimilar(const Ptr&) override { return {}; }
    void Add(Ptr hero) override;
    /// Then the first blessed entry of that hash leaves `blessings`.
    void Remove(Ptr hero) override;
    /// Then a blessed hero joins `blessings` (once), an unblessed one leaves it.
    void Update(Ptr hero) override;
    /// The one-hero Update for each, in order.
    void Update(const std::vector<Ptr>& heroes);
    void Clear();

    /// Appends every id not yet listed, in order.
    void AddId(const std::vector<std::string>& kindIds);
    /// A hash already present is refused (logged).
    void AddEquip(const ItemPtr& item);
    /// A hash not present is logged.
    void RemoveEquip(const ItemPtr& item);
    /// Replaces the entry of that hash, or adds it.
    void UpdateEquip(const ItemPtr& item);

    /// Re-derives the blessing level (see the banner); nothing without owned heroes.
    void CheckBlessingLevel();
    /// Blesses or unblesses one hero at the given level; an unknown hash changes nothing.
    void SetBlessingHero(const std::string& pHash, bool isBlessing, std::int32_t level);

private:
    bool isBlessed(const std::string& hash) const;
    void dropBlessing(const std::string& hash);
};
