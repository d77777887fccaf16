#pragma once
// Gems in the bag. A gem merges into the first stored gem of the same kind and level; a gem
// that enters under a new hash leaves its item and wearer and the socketed-gem cache. Every
// change re-checks the gem-works badge "blacksmith#gem#item_" + (type × 10 + level), levels up
// to 4: on while the bag holds three or more gems of that type and level.

#include "data/A_DatasCache.h"
#include "data/M_GemCache.h"
#include "shell/C_Enum.h"

class M_GemsCache : public A_DatasCache<M_GemCache> {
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
    void CheckGemWorkCraft(const M_GemCache& gem, C_Enum::TypeChange change,
                           const M_GemCache* before) const;
};
