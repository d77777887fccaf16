#pragma once
// Base of every record a player-data cache holds. A record starts as one unit.
//
// Clone is a member-wise copy: the same field values and key, with lists and referenced
// records shared rather than copied (a copy of an equipment record shares its gem list and
// its wearer). The caches keep such a copy of a record before they change it.

#include <cstdint>
#include <memory>

#include "data/I_DataCache.h"

class A_DataCache : public I_DataCache {
public:
    /// 64 bits: currency balances pass 2^31 - 1.
    std::int64_t amount = 1;

    std::int64_t getAmount() const override { return amount; }
    void setAmount(std::int64_t value) override { amount = value; }
    virtual std::shared_ptr<A_DataCache> Clone() const = 0;
};

/// The member-wise Clone of a concrete record type.
template <class Record>
std::shared_ptr<A_DataCache> cloneRecord(const Record& record) {
    return std::make_shared<Record>(record);
}
