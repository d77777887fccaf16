#pragma once
// Equipment in the bag. A gemless item merges into the first stored gemless stack of the same
// kind, level, star and experience; an item with a gem never merges. Every change re-checks
// the armory badge "blacksmith#armory#item_" + star (stars up to 4): on while the bag holds
// five or more items of that star.

#include "data/A_DatasCache.h"
#include "data/M_ItemCache.h"
#include "shell/C_Enum.h"

class M_EquipsCache : public A_DatasCache<M_ItemCache> {
public:
    using A_DatasCache::Add;
    using A_DatasCache::FindSimilar;
    using A_DatasCache::Remove;
    using A_DatasCache::Update;

    engine::Routine _LoadData() override;
    Ptr FindSimilar(const Ptr& item) override;
    void Add(Ptr item) override;
    void Remove(Ptr item) override;
    void Update(Ptr item) override;

private:
    void applyChange(C_Enum::TypeChange kind, const Ptr& item);
    void CheckArmoryCraft(const M_ItemCache& item, C_Enum::TypeChange change,
                          const M_ItemCache* before) const;
};
