#pragma once
// Currency balances by currency id. Balances merge by id only. Every change of a summon-scroll
// currency switches the tavern's badges ("tavern#" + id + "_1" / "_10", "tavern#MON1010")
// from the balance stored after the change.

#include "data/A_DatasCache.h"
#include "shell/C_Enum.h"
#include "shop/M_MoneyCache.h"

class M_MoneysCache : public A_DatasCache<M_MoneyCache> {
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

    /// The amount held of a currency: 0, not an error, for one the player has none of yet.
    std::int64_t heldAmount(std::string_view id) const;

private:
    void applyChange(C_Enum::TypeChange kind, const Ptr& item);
    void CheckTavernScroll(const M_MoneyCache& item, C_Enum::TypeChange change,
                           const M_MoneyCache* before) const;
};
