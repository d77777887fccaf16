#include "heroes/ListHeroSendUtil.h"

#include <cstdint>

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

namespace {

void sendCommand(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, cmdid);
    ServerRequests::send("hero", request);
}

}  // namespace

void ListHeroSendUtil::RequestGetHeros() {
    sendCommand(CmdDefine::USERLH);
}

void ListHeroSendUtil::sendStartLH() {
    sendCommand(CmdDefine::STARTLH);
}

void ListHeroSendUtil::sendUpCapLH() {
    sendCommand(CmdDefine::UPCAPLH);
}

void ListHeroSendUtil::sendUnPackLH() {
    sendCommand(CmdDefine::UNPACKLH);
}
