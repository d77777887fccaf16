/*
 * Turns each call into one parameter object, a command number plus its arguments, and hands it to
 * the connection under the extension name "event" or "invite". The builders share command() for
 * the number and send() for logging and passing on, and keep no state. They return nothing, so a
 * caller cannot tell from the call whether the request went out.
 */
#include "shop/EventSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

void send(const char* extension, const engine::ParamObject& params) {
    engine::log::info(extension, " request: ", params.dump());
    // Without a connection the request is dropped, not queued. It has been logged by then, so a
    // logged request is no proof of a sent one.
    if (SmartFoxConnection::Instance)
        SmartFoxConnection::Instance->SendExtention(extension, params);
}

}  // namespace

void EventSendUtil::RequestGetListEvent() {
    send("event", command(CmdDefine::GET_LIST_EVENT));
}

void EventSendUtil::RequestWelcomeGiftsInfo() {
    send("event", command(CmdDefine::GET_WELCOME_GIFTS_INFO));
}

void EventSendUtil::RequestGetWelcomeGift(std::int32_t position) {
    engine::ParamObject params = command(CmdDefine::RECEIVE_WELCOME_GIFT);
    params.putInt("position", position);
    send("event", params);
}

void EventSendUtil::RequestGetAllAvailableWelcomeGift() {
    send("event", command(CmdDefine::RECEIVE_ALL_AVAILABLE_WELCOME_GIFT));
}

void EventSendUtil::RequestInputReferralCode(const std::string& code) {
    engine::ParamObject params = command(CmdDefine::INPUT_REFERRAL);
    params.putText("code", code);
    send("invite", params);
}

void EventSendUtil::RequestReferralInfo() {
    send("invite", command(CmdDefine::REFERRALS_INFO));
}

void EventSendUtil::RequestGetReferralReward(const std::string& tier, std::int16_t point) {
    engine::ParamObject params = command(CmdDefine::REWARD_INVITE_CODE);
    // The tier travels under the key "id".
    params.putText("id", tier);
    params.putShort("point", point);
    send("invite", params);
}
