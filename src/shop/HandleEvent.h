#pragma once
// Replies of the extensions "event" (the event list and the welcome gifts) and "invite" (the
// referral). onMessage switches on "cmdid"; a non-zero short "ec" is shown as the error toast
// and, for a claim, tells the screen its pending claim was refused. A reply while its screen
// does not exist changes nothing. Main thread only.

namespace engine {
class ParamObject;
}

class HandleEvent {
public:
    static void onMessage(const engine::ParamObject& params);

    static void handleGetListEvent(const engine::ParamObject& params);                    // 36000
    static void handleGetWelcomeGiftsInfo(const engine::ParamObject& params);             // 64000
    static void handleReceiveWelcomeGift(const engine::ParamObject& params);              // 64001
    static void handleReceiveAllAvailableWelcomeGift(const engine::ParamObject& params);  // 64002
    static void handleInputRefferalCode(const engine::ParamObject& params);               // 35000
    static void handleReferralInfo(const engine::ParamObject& params);                    // 35001
    static void handleGetReferralReward(const engine::ParamObject& params);               // 35002
};
