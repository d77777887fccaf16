#pragma once
// One slot of a soft-currency shop as the server sends it (store 50000 "list").

#include <cstdint>

struct S_ItemStore {
    /// Percent taken off the configured price; 0 or less is no discount.
    std::int32_t discount = 0;
    /// The slot number, sent back to buy it.
    std::int32_t slot = 0;
    /// Index of the offer in the shop's item table (GameManager::storeItemDict).
    std::int32_t position = 0;
    /// True while the slot can be bought; false shows it sold out.
    bool status = false;
};
