/*
 * Turns each mail request into a parameter object with its command id and hands it to
 * ServerRequests under one extension name. Two helpers do the work: one sends the bare command,
 * the other adds the id of a mail.
 */
#include "social/MailSendUtil.h"

#include <cstdint>

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

namespace {

constexpr const char* kExtension = "mail";

void sendCommand(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    ServerRequests::send(kExtension, params);
}

// The mail's id goes out as text and unchecked, so an empty one is the caller's matter.
void sendForMail(std::int32_t cmdid, const std::string& id) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    params.putText("id", id);
    ServerRequests::send(kExtension, params);
}

}  // namespace

void MailSendUtil::sendRequestReadOneMail(const std::string& id) {
    sendForMail(CmdDefine::Read_Mail, id);
}

void MailSendUtil::sendRequestCollectOneMail(const std::string& id) {
    sendForMail(CmdDefine::Mail_Collect_1, id);
}

void MailSendUtil::sendRequestCollectAll() {
    sendCommand(CmdDefine::Mail_Collect_ALL);
}

void MailSendUtil::sendRequestDeleteAllMail() {
    sendCommand(CmdDefine::DELETE_ALL_MAIL);
}

void MailSendUtil::sendRequestGetListMail() {
    sendCommand(CmdDefine::GET_LIST_MAIL);
}
