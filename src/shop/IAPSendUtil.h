#pragma once
// Requests of the extension "iap_store" that the home sends, one static method a command.
// Sent through SmartFoxConnection, whose sending rule applies (connected and logged in, else
// dropped).

#include <string>

class IAPSendUtil {
public:
    /// iap_store 30000: a store tab's or offer's info ("id"); the reply opens its board.
    static void SendGetInfo(const std::string& id);
    /// iap_store 30003: the special-event tab.
    static void SendGetInfoEvent();
};
