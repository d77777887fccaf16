#pragma once
// Requests of the extension "store" (the soft-currency shops). Each logs a developer line and
// is sent through SmartFoxConnection, whose sending rule applies.

#include <cstdint>

class ShopSendUtil {
public:
    /// store 50000: the item list of shop `idS`.
    static void RequestGetListItemsStore(std::int32_t idS);
    /// store 50001: buys the slot `slot` of shop `idS`.
    static void RequestBuyItem(std::int32_t idS, std::int32_t slot);
    /// store 50002: a paid manual refresh of shop `idS`.
    static void RequestRefreshStore(std::int32_t idS);
};
