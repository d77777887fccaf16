#pragma once
// Requests of the extensions "event" (the event list and the welcome gifts) and "invite" (the
// referral code and rewards). Each builder logs what it sends; the connection drops a request
// while the client is not logged in.

#include <cstdint>
#include <string>

class EventSendUtil {
public:
    static void RequestGetListEvent();                              // event 36000
    static void RequestWelcomeGiftsInfo();                          // event 64000
    static void RequestGetWelcomeGift(std::int32_t position);       // event 64001
    static void RequestGetAllAvailableWelcomeGift();                // event 64002
    static void RequestInputReferralCode(const std::string& code);  // invite 35000
    static void RequestReferralInfo();                              // invite 35001
    static void RequestGetReferralReward(const std::string& tier, std::int16_t point);  // 35002
};
