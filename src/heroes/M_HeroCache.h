#pragma once
// An owned hero, keyed by its hash; the equipment it wears by slot.

#include <cstdint>
#include <map>
#include <memory>

#include "data/M_Character.h"

class M_ItemCache;

class M_HeroCache : public M_Character {
public:
    /// Equipment slot → the item worn there.
    std::map<std::int32_t, std::shared_ptr<M_ItemCache>> listItem;

    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
};
