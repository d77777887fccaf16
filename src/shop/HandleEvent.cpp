/*
 * Routes event, welcome-gift and referral replies to the screens that wait for them. onMessage
 * picks a handler by command id, and the handler lets succeeded log the reply and raise the toast
 * for a refusal before it touches a screen. Replies that carry data stop at a refusal, while claim
 * replies pass the outcome on either way. Screens are reached through their static instances,
 * tested at the moment of use, and nothing is kept here between replies.
 */
#include "shop/HandleEvent.h"

#include <string>

#include "connection/CmdDefine.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shop/GameEvent.h"
#include "shop/InputReferralCode.h"
#include "shop/Referral.h"
#include "shop/WelcomeGifts.h"

namespace {

/// Logs the reply; a non-zero "ec" shows its toast. True when the reply is a success.
bool succeeded(const char* what, const engine::ParamObject& params) {
    engine::log::info(what, ": ", params.dump());
    // An absent "ec" reads as 0 and so counts as success; a value of 5 shows the toast "5" and
    // returns false.
    const std::int16_t code = params.tryGetShort("ec").value_or(0);
    if (code == 0) return true;
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

}  // namespace

void HandleEvent::onMessage(const engine::ParamObject& params) {
    // A required read that fails, such as that of the command id, ends here as a log line, so one
    // bad reply does not reach the caller as an exception.
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::GET_LIST_EVENT:
                return handleGetListEvent(params);
            case CmdDefine::GET_WELCOME_GIFTS_INFO:
                return handleGetWelcomeGiftsInfo(params);
            case CmdDefine::RECEIVE_WELCOME_GIFT:
                return handleReceiveWelcomeGift(params);
            case CmdDefine::RECEIVE_ALL_AVAILABLE_WELCOME_GIFT:
                return handleReceiveAllAvailableWelcomeGift(params);
            case CmdDefine::INPUT_REFERRAL:
                return handleInputRefferalCode(params);
            case CmdDefine::REFERRALS_INFO:
                return handleReferralInfo(params);
            case CmdDefine::REWARD_INVITE_CODE:
                return handleGetReferralReward(params);
            default:
                return;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("event answer dropped: ", error.what());
    }
}

void HandleEvent::handleGetListEvent(const engine::ParamObject& params) {
    if (!succeeded("event list", params)) return;
    GameEvent::Events events;
    if (const engine::ParamArray* list = params.tryGetArray("list")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const engine::ParamObject* entry = list->tryGetObject(i);
            if (!entry) {
                engine::log::error("event list: element ", i, " is not an object");
                continue;
            }
            // A missing id becomes an empty text and a missing time 0, so an incomplete entry is
            // still handed on; only elements that are not objects are skipped.
            events.emplace_back(std::string(entry->tryGetText("id").value_or("")),
                                entry->tryGetInt("time").value_or(0));
        }
    }
    // A success without a "list" still reaches the strip, as an empty set of events.
    if (GameEvent* strip = GameEvent::instance) strip->setData(events);
}

void HandleEvent::handleGetWelcomeGiftsInfo(const engine::ParamObject& params) {
    if (!succeeded("welcome gifts", params)) return;
    if (WelcomeGifts* gifts = WelcomeGifts::instance) gifts->handleGiftStatus(params);
}

void HandleEvent::handleReceiveWelcomeGift(const engine::ParamObject& params) {
    const bool ok = succeeded("welcome gift claim", params);
    if (WelcomeGifts* gifts = WelcomeGifts::instance) gifts->onGiftAnswer(ok);
}

void HandleEvent::handleReceiveAllAvailableWelcomeGift(const engine::ParamObject& params) {
    const bool ok = succeeded("welcome gifts claim all", params);
    if (WelcomeGifts* gifts = WelcomeGifts::instance) gifts->onAllGiftsAnswer(ok);
}

void HandleEvent::handleInputRefferalCode(const engine::ParamObject& params) {
    if (!succeeded("referral code", params)) return;
    // The toast does not depend on the dialog, so the player sees the confirmation even after
    // closing it.
    if (GameManager::instance) GameManager::instance->showNoti("S1005", false);
    if (InputReferralCode* dialog = InputReferralCode::instance) dialog->referralSucces();
}

void HandleEvent::handleReferralInfo(const engine::ParamObject& params) {
    if (!succeeded("referral state", params)) return;
    if (Referral* screen = Referral::instance) screen->handleData(params);
}

void HandleEvent::handleGetReferralReward(const engine::ParamObject& params) {
    const bool ok = succeeded("referral claim", params);
    if (Referral* screen = Referral::instance) screen->onClaimAnswer(ok);
}
