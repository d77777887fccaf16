#pragma once
// One currency balance, keyed by the currency id; `amount` is the balance.

#include <string>

#include "data/A_DataCache.h"
#include "data/I_ID.h"

class M_MoneyCache : public A_DataCache, public I_ID {
public:
    std::string id;
    std::string name;  // display name, empty for an unlisted currency

    const std::string& GetHash() const override { return id; }
    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
    const std::string& getId() const override { return id; }
    void setId(std::string value) override { id = std::move(value); }
};
