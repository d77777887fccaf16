#pragma once
// Requests of the seasonal events and welcome gifts ("event") and of the referral programme
// ("invite"). Each writes a developer log line and sends; nothing is returned.

#include <cstdint>
#include <string>

class EventSendUtil {
public:
    /// 36000: the running events.
    static void ResquestGetListEvent();
    /// 36001: one event's offers.
    static void RequestGetEventInfo(const std::string& idEvent);
    /// 36002: buy `count` of an event's offer.
    static void RequestExchangeHero(const std::string& idItemEvent, const std::string& idEvent,
                                    std::int32_t count);
    /// 64000: the welcome-gift day states.
    static void RequestWelcomeGiftsInfo();
    /// 64001: claim one day, counted from 0.
    static void RequestGetWelcomeGift(std::int32_t pos);
    /// 64002: claim every open day.
    static void RequestGetAllAvailableWelcomeGift();
    /// 35000: the inviting player's code.
    static void RequestInputReferralCode(const std::string& code);
    /// 35001: the referral state.
    static void RequestReferralInfo();
    /// 35002: claim a referral milestone; `point` travels as a short.
    static void RequestGetReferralReward(const std::string& id, std::int32_t point);
};
