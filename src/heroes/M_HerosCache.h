#pragma once
// Owned heroes by hash, with the hero kind ids owned and an index of the equipment they wear
// (item hash → item).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/A_DatasCache.h"
#include "heroes/M_HeroCache.h"

class M_ItemCache;

class M_HerosCache : public A_DatasCache<M_HeroCache> {
public:
    using A_DatasCache::Add;
    using A_DatasCache::FindSimilar;
    using A_DatasCache::Remove;
    using A_DatasCache::Update;

    std::vector<std::string> listHeroIds;
    std::map<std::string, std::shared_ptr<M_ItemCache>, std::less<>> equipIndex;

    engine::Routine _LoadData() override;
    Ptr FindSimilar(const Ptr&) override { return {}; }
    void Add(Ptr item) override { A_DatasCache::Add(item, {}); }
    void Remove(Ptr item) override { A_DatasCache::Remove(item, {}); }
    void Update(Ptr item) override { A_DatasCache::Update(item, {}); }

    /// The shared Clear, and the kind list and worn-equipment index emptied.
    void Clear();
    /// Drops the item from the worn-equipment index.
    void RemoveEquip(const std::shared_ptr<M_ItemCache>& item);
};
