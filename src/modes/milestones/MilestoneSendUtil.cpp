/*
 * Builds each request as a ParamObject and sends it to the extension "wol". Every public method
 * starts from command(), which stores the command id, adds its own fields where it has some, and
 * ends in sendToWol(), which logs the request and passes it on. Nothing is returned or checked
 * here, so callers must give a valid area, stage and challenge.
 */
#include "modes/milestones/MilestoneSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, cmdid);
    return request;
}

void sendToWol(const engine::ParamObject& request) {
    ENGINE_LOG_DEV("milestone request: ", request.toJson());
    ServerRequests::send("wol", request);
}

}  // namespace

void MilestoneSendUtil::RequestGetWol() {
    sendToWol(command(CmdDefine::GET_WOL));
}

void MilestoneSendUtil::GetWolInfo(std::int32_t area, std::int32_t stage) {
    engine::ParamObject request = command(CmdDefine::GET_WOL_INFO);
    request.putInt("area", area);
    request.putInt("stage", stage);
    sendToWol(request);
}

void MilestoneSendUtil::RequestGetReward(std::int32_t area, std::int32_t stage,
                                         std::int32_t challenge) {
    engine::ParamObject request = command(CmdDefine::GET_COLLECT_WOL);
    request.putInt("area", area);
    request.putInt("stage", stage);
    request.putInt("challenge", challenge);
    sendToWol(request);
}
