#pragma once
// Gems socketed in equipment, worn or not. It never asks the server: the equipment and hero
// list replies and the socket operations fill it. A hash is stored once.

#include <string_view>

#include "data/A_DatasCache.h"
#include "data/M_GemCache.h"

class M_GemsEquipedCache : public A_DatasCache<M_GemCache> {
public:
    using A_DatasCache::Add;
    using A_DatasCache::FindSimilar;
    using A_DatasCache::Remove;
    using A_DatasCache::Update;

    /// Ends at once: there is no list request of its own.
    engine::Routine _LoadData() override;
    Ptr FindSimilar(const Ptr&) override { return {}; }
    /// A hash already stored is refused (logged).
    void Add(Ptr item) override;
    void Remove(Ptr item) override { A_DatasCache::Remove(item, {}); }
    /// Removes the record with that hash when stored; silent otherwise.
    void Remove(std::string_view hash);
    void Update(Ptr item) override { A_DatasCache::Update(item, {}); }
    /// Loaded and empty (not the shared Clear).
    void Clear() { Init(); }
};
