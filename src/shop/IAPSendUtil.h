#pragma once
// Requests of the extension "iap_store", one static method a request shape. Every text goes
// as a long text. Sent through SmartFoxConnection, whose sending rule applies (connected and
// logged in, else dropped). Each builder logs what it sends with secrets masked.
//
// The server answers 30001 and 30002 in the order they were sent, and a refusal need not name
// its product: the ids of the requests that went out are kept per command, oldest first,
// until their answers take them.

#include <cstdint>
#include <deque>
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

    /// The product id of the oldest 30001 or 30002 request still awaiting its answer, taken
    /// off the queue; empty when none awaits.
    static std::string takeAnswered(std::int32_t cmdid);
    /// A new login: requests sent before it will not be answered.
    static void forgetAwaited();

private:
    static std::deque<std::string>& awaited(std::int32_t cmdid);
};
