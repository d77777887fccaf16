#pragma once
// The universal id-and-amount record: currencies, special items, fragments, rewards, costs.
// Its cache key is its id.

#include <cstdint>
#include <string>

#include "data/A_DataCache.h"
#include "data/I_ID.h"

class M_ItemRes : public A_DataCache, public I_ID {
public:
    std::string id;
    /// Idle-loot entries: the campaign table's "perMinute"; 0 elsewhere.
    std::int32_t perminute = 0;
    /// Shown with its highlight effect (welcome gifts).
    bool fx = false;

    const std::string& GetHash() const override { return id; }
    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
    const std::string& getId() const override { return id; }
    void setId(std::string value) override { id = std::move(value); }
};
