#pragma once
// What a player-data cache needs of a record: its key and its amount.

#include <cstdint>
#include <string>

class I_DataCache {
public:
    virtual ~I_DataCache() = default;
    /// The record's key in a cache; valid while the record is unchanged.
    virtual const std::string& GetHash() const = 0;
    virtual std::int64_t getAmount() const = 0;
    virtual void setAmount(std::int64_t value) = 0;
};
