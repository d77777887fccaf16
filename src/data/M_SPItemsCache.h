#pragma once
// Special items by id. Only kinds that the bag keeps (configured and marked isUsing) are
// handled; any other is ignored without a log. Every change sets the badge
// "inventory_special#" + id: on while at least one is held ("SPI1049" and "SPI1050", used in
// batches of 60, while at least 60 are).

#include "data/A_DatasCache.h"
#include "data/M_ItemRes.h"
#include "shell/C_Enum.h"

class M_SPItemsCache : public A_DatasCache<M_ItemRes> {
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
    void CheckInventorySPI(const M_ItemRes& item, C_Enum::TypeChange change,
                           const M_ItemRes* before) const;
};
