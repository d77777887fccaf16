#pragma once
// One box of an armory craft: the chosen unit's tile; a tap gives the unit back.
// Main thread only.

#include <cstdint>
#include <memory>

#include "data/M_ItemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class ItemPrefab;

class C_ItemChosseBS : public engine::Behaviour {
public:
    engine::ObjRef<ItemPrefab> content;
    /// Bag position of the unit, -1 until filled.
    std::int32_t idx = -1;
    std::shared_ptr<M_ItemCache> item = std::make_shared<M_ItemCache>();
    /// Its slot, -1 until filled.
    std::int32_t box = -1;

    void set(std::int32_t position, const std::shared_ptr<M_ItemCache>& record, std::int32_t slot);
    void OnClick();
};
