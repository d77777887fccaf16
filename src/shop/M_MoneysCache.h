#pragma once
// Currency balances by currency id. Balances merge by id only. The summoning badges that
// follow these balances belong to the tavern and are not switched here yet.

#include "data/A_DatasCache.h"
#include "shop/M_MoneyCache.h"

class M_MoneysCache : public A_DatasCache<M_MoneyCache> {
public:
    using A_DatasCache::Add;
    using A_DatasCache::FindSimilar;
    using A_DatasCache::Remove;
    using A_DatasCache::Update;

    engine::Routine _LoadData() override;
    Ptr FindSimilar(const Ptr&) override { return {}; }
    void Add(Ptr item) override { A_DatasCache::Add(item, {}); }
    void Remove(Ptr item) override { A_DatasCache::Remove(item, {}); }
    void Update(Ptr item) override { A_DatasCache::Update(item, {}); }
};
