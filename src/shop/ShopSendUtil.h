#pragma once
// Requests of the extension "store" (the soft-currency shops) that the home sends. Sent
// through SmartFoxConnection, whose sending rule applies.

#include <cstdint>

class ShopSendUtil {
public:
    /// store 50000: the item list of shop `idS` (the home passes 0).
    static void RequestGetListItemsStore(std::int32_t idS);
};
