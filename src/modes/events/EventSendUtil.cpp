/*
 * Builds each request as a parameter object and passes it to the server under one of two extension
 * names. Every method starts from command(), which writes the command id, adds its own fields if
 * it has any, and ends in send(), which logs and forwards. No state is kept here between calls.
 */
#include "modes/events/EventSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

constexpr const char* kEvent = "event";
constexpr const char* kInvite = "invite";

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, cmdid);
    return request;
}

void send(const char* extension, const engine::ParamObject& request) {
    ENGINE_LOG_DEV(extension, " request: ", request.dump());
    ServerRequests::send(extension, request);
}

}  // namespace

void EventSendUtil::ResquestGetListEvent() {
    send(kEvent, command(CmdDefine::GET_LIST_EVENT));
}

void EventSendUtil::RequestGetEventInfo(const std::string& idEvent) {
    engine::ParamObject request = command(CmdDefine::GET_EVENT_INFO);
    // Here "id" is the event itself; in RequestExchangeHero the same key carries the offer, and
    // "event" names the event.
    request.putText("id", idEvent);
    send(kEvent, request);
}

void EventSendUtil::RequestExchangeHero(const std::string& idItemEvent, const std::string& idEvent,
                                        std::int32_t count) {
    engine::ParamObject request = command(CmdDefine::ACTION_IN_EVENT);
    request.putText("id", idItemEvent);
    request.putText("event", idEvent);
    request.putInt("count", count);
    send(kEvent, request);
}

void EventSendUtil::RequestWelcomeGiftsInfo() {
    send(kEvent, command(CmdDefine::GET_WELCOME_GIFTS_INFO));
}

void EventSendUtil::RequestGetWelcomeGift(std::int32_t pos) {
    engine::ParamObject request = command(CmdDefine::RECEIVE_WELCOME_GIFT);
    request.putInt("position", pos);
    send(kEvent, request);
}

void EventSendUtil::RequestGetAllAvailableWelcomeGift() {
    send(kEvent, command(CmdDefine::RECEIVE_ALL_AVAILABLE_WELCOME_GIFT));
}

void EventSendUtil::RequestInputReferralCode(const std::string& code) {
    engine::ParamObject request = command(CmdDefine::INPUT_REFERRAL);
    request.putText("code", code);
    // Referral requests go to the invite extension, not the event one, though they share this
    // class.
    send(kInvite, request);
}

void EventSendUtil::RequestReferralInfo() {
    send(kInvite, command(CmdDefine::REFERRALS_INFO));
}

void EventSendUtil::RequestGetReferralReward(const std::string& id, std::int32_t point) {
    engine::ParamObject request = command(CmdDefine::REWARD_INVITE_CODE);
    request.putText("id", id);
    // The cast keeps the low 16 bits, so point must stay within -32768 to 32767: 40000 would go
    // out as -25536.
    request.putShort("point", static_cast<std::int16_t>(point));
    send(kInvite, request);
}
