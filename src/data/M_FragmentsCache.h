#pragma once
// Hero fragments by id. Every change of a configured fragment sets the badge
// "inventory_hero_card#" + id: on while the fragments held reach the kind's `need`.

#include "data/A_DatasCache.h"
#include "data/M_ItemRes.h"
#include "shell/C_Enum.h"

class M_FragmentsCache : public A_DatasCache<M_ItemRes> {
public:
    using A_DatasCache::Add;
    using A_DatasCache::FindSimilar;
    using A_DatasCache::Remove;
    using A_DatasCache::Update;

    engine::Routine _LoadData() override;
    Ptr FindSimilar(const Ptr&) override { return {}; }
    void Add(Ptr item) override;
    void Remove(Ptr item) override;
    void Update(Ptr item) override;

private:
    void applyChange(C_Enum::TypeChange kind, const Ptr& item);
    void CheckInventoryHeroCard(const M_ItemRes& item, C_Enum::TypeChange change,
                                const M_ItemRes* before) const;
};
