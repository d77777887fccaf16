#pragma once
// Requests of the extension "iap_store", one static method a request shape. Every text goes
// as a long text. Sent through SmartFoxConnection, whose sending rule applies (connected and
// logged in, else dropped). Each builder logs what it sends with secrets masked.

#include <cstdint>
#include <string>

#include "shop/IAP_DungeonItem.h"

class IAPSendUtil {
public:
    /// The five texts that credit a paid purchase.
    struct Purchase {
        std::string productId;
        std::string pf;
        std::string packageName;
        std::string purchaseToken;
        std::string transactionID;
    };

    /// iap_store 30000: a store tab's or offer's info ("id"); the reply opens its board.
    static void SendGetInfo(const std::string& id);
    /// iap_store 30001: credits a purchase, or claims a free or watch-an-ad package (only
    /// "productId" filled).
    static void SendBuyPacket(const Purchase& purchase);
    /// iap_store 30002: credits a pass or seven-day pack purchase.
    static void SendGetReward(const Purchase& purchase);
    /// iap_store 30002: claims one tier ("position") of a pass, pack or the check-in.
    static void SendGetReward(const std::string& productId, std::int32_t position,
                              IAP_DungeonItem::ClaimType type);
    /// iap_store 30003: the special time-limited offers.
    static void SendGetInfoEvent();
};
