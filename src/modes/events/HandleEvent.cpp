/*
 * Routes each event, referral and welcome-gift reply by its command id to one handler, which
 * checks the error code, reads the payload and passes the result to the screen concerned. Event
 * lists, offers and rewards are parsed into plain structs first, while referral and gift states go
 * on as raw params. The event list is also kept in CacheManager::dictEvent, where the Christmas
 * popup finds its seconds left. Each screen pointer is tested before use, because a reply can
 * arrive when that screen does not exist.
 */
#include "modes/events/HandleEvent.h"

#include <string>

#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "data/C_Params.h"
#include "data/CacheManager.h"
#include "modes/events/ExchangeChristmas.h"
#include "modes/events/GameEvent.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shop/InputReferralCode.h"
#include "shop/Referral.h"
#include "shop/WelcomeGifts.h"

namespace {

/// Logs the reply; false after the error toast for a non-zero "ec".
bool succeeded(const char* what, const engine::ParamObject& params) {
    ENGINE_LOG_DEV("event ", what, ": ", params.dump());
    // Zero is the only success value. Another code is passed to the toast as its decimal text, so
    // 17 becomes "17".
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

}  // namespace

// Has to run before the first reply is due, since the dispatcher learns of onMessage only through
// this entry.
void HandleEvent::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::HandleEvent, &onMessage);
}

void HandleEvent::onMessage(const engine::ParamObject& params) {
    // One try covers the command id and all the handlers, so a ParamReadError ends this reply
    // alone and does not reach the dispatcher. What a handler changed before the throw stays
    // changed.
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::INPUT_REFERRAL:
                return handleInputRefferalCode(params);
            case CmdDefine::REFERRALS_INFO:
                return handleReferralInfo(params);
            case CmdDefine::REWARD_INVITE_CODE:
                return handleGetReferralReward(params);
            case CmdDefine::GET_LIST_EVENT:
                return handleGetListEvent(params);
            case CmdDefine::GET_EVENT_INFO:
                return handleGetEventInfo(params);
            case CmdDefine::ACTION_IN_EVENT:
                return handleActionInEvent(params);
            case CmdDefine::GET_WELCOME_GIFTS_INFO:
                return handleGetWelcomeGiftsInfo(params);
            case CmdDefine::RECEIVE_WELCOME_GIFT:
                return handleReceiveWelcomeGift(params);
            case CmdDefine::RECEIVE_ALL_AVAILABLE_WELCOME_GIFT:
                return handleReceiveAllAvailableWelcomeGift(params);
            default:
                // A command id without a case is ignored, with no log line.
                return;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("event answer dropped: ", error.what());
    }
}

void HandleEvent::handleInputRefferalCode(const engine::ParamObject& params) {
    if (!succeeded("referral code", params)) return;
    if (GameManager::instance) GameManager::instance->showNoti("S1005", false);
    // The notice above appears even if the player has already left the input dialog; only this
    // step needs the dialog.
    if (InputReferralCode* dialog = InputReferralCode::instance) dialog->referralSucces();
}

void HandleEvent::handleReferralInfo(const engine::ParamObject& params) {
    if (!succeeded("referral state", params)) return;
    if (Referral* screen = Referral::instance) screen->handleData(params);
}

// A claim is applied only once the server accepts it: its screen keeps it pending till then.
void HandleEvent::handleGetReferralReward(const engine::ParamObject& params) {
    const bool ok = succeeded("referral claim", params);
    // Called on both outcomes: returning early on a refusal, as the other handlers do, would leave
    // the screen waiting.
    if (Referral* screen = Referral::instance) screen->onClaimAnswer(ok);
}
void HandleEvent::handleReceiveWelcomeGift(const engine::ParamObject& params) {
    const bool ok = succeeded("welcome gift", params);
    if (WelcomeGifts* gifts = WelcomeGifts::instance) gifts->onGiftAnswer(ok);
}
void HandleEvent::handleReceiveAllAvailableWelcomeGift(const engine::ParamObject& params) {
    const bool ok = succeeded("all welcome gifts", params);
    if (WelcomeGifts* gifts = WelcomeGifts::instance) gifts->onAllGiftsAnswer(ok);
}

void HandleEvent::handleGetListEvent(const engine::ParamObject& params) {
    if (!succeeded("event list", params)) return;
    // The reply replaces the cache as a whole, so an event that is no longer listed disappears
    // from it. A refused reply returns above and keeps the old entries.
    CacheManager::dictEvent.clear();
    EventList events;
    for (const engine::ParamValue& value : params.getArray("list").values()) {
        const engine::ParamObject* entry = value.object();
        if (!entry) {
            engine::log::error("event list entry that is not an object: skipped");
            continue;
        }
        const std::string& id = entry->getText("id");
        const std::int32_t seconds = entry->getInt("time");
        // For an id listed twice the cache keeps the later seconds, while the list for the screen
        // holds both entries.
        CacheManager::dictEvent.insert_or_assign(id, seconds);
        events.emplace_back(id, seconds);
    }
    // The cache is complete by now, so it serves later readers even when no event screen exists to
    // take the list.
    if (GameEvent::instance) GameEvent::instance->setData(events);
}

void HandleEvent::handleGetEventInfo(const engine::ParamObject& params) {
    if (!succeeded("event offers", params)) return;
    const std::int32_t seconds = params.getInt("time");
    // Only the Christmas event has an exchange screen here; a reply for another id is dropped
    // before its offers are parsed.
    if (params.getText("id") != C_Params::ID_EVENT_XMAS) return;
    const std::vector<M_EventXmas> offers = readOffers(params.getArray("list"));
    if (ExchangeChristmas::Instance) ExchangeChristmas::Instance->SetData(offers, seconds);
}

void HandleEvent::handleActionInEvent(const engine::ParamObject& params) {
    if (!succeeded("event exchange", params)) return;
    // All three fields are read before the screen is touched, so a read error leaves the exchange
    // as it was.
    const std::vector<M_ItemRes> rewards = readItems(params.getArray("reward"));
    const std::string& id = params.getText("id");
    const std::int32_t count = params.getInt("count");
    if (ExchangeChristmas::Instance) ExchangeChristmas::Instance->UpdateUI(rewards, id, count);
}

void HandleEvent::handleGetWelcomeGiftsInfo(const engine::ParamObject& params) {
    if (!succeeded("welcome gifts", params)) return;
    if (WelcomeGifts* gifts = WelcomeGifts::instance) gifts->handleGiftStatus(params);
}

// Also used by readOffers for an offer's rewards and costs. The result can be shorter than the
// input, because entries that are not objects are left out; an empty array gives an empty vector.
std::vector<M_ItemRes> HandleEvent::readItems(const engine::ParamArray& entries) {
    std::vector<M_ItemRes> items;
    items.reserve(entries.size());
    for (const engine::ParamValue& value : entries.values()) {
        const engine::ParamObject* entry = value.object();
        if (!entry) {
            engine::log::error("event item entry that is not an object: skipped");
            continue;
        }
        // The element is added only after the object check, so a skipped entry leaves no blank
        // item behind.
        M_ItemRes& item = items.emplace_back();
        item.id = entry->getText("id");
        item.amount = entry->getInt("amount");
    }
    return items;
}

std::vector<M_EventXmas> HandleEvent::readOffers(const engine::ParamArray& offers) {
    std::vector<M_EventXmas> read;
    read.reserve(offers.size());
    for (const engine::ParamValue& value : offers.values()) {
        const engine::ParamObject* entry = value.object();
        if (!entry) {
            engine::log::error("event offer that is not an object: skipped");
            continue;
        }
        // This reference stays valid through the nested reads: readItems fills vectors of its own,
        // and nothing is added to `read` until the next pass.
        M_EventXmas& offer = read.emplace_back();
        offer.id = entry->getText("id");
        offer.buy = entry->getInt("buy");
        offer.max = entry->getInt("max");
        offer.reward = readItems(entry->getArray("reward"));
        offer.cost = readItems(entry->getArray("cost"));
    }
    return read;
}
