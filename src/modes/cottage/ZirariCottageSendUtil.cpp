/*
 * Builds the cottage's requests and sends them to the "hero" extension. Each public method starts
 * from command(), which puts in the command id, adds its arguments if it has any, and passes the
 * result to sendToHero(), where all of them are logged and sent.
 */
#include "modes/cottage/ZirariCottageSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, cmdid);
    return request;
}

void sendToHero(const engine::ParamObject& request) {
    ENGINE_LOG_DEV("cottage request: ", request.toJson());
    ServerRequests::send("hero", request);
}

}  // namespace

void ZirariCottageSendUtil::SendLoadSceneReset() {
    sendToHero(command(CmdDefine::LoadSceneResetHero));
}

void ZirariCottageSendUtil::SendRequestResetHero(const std::string& hash) {
    engine::ParamObject request = command(CmdDefine::ResetHero);
    request.putLongText("hashH", hash);
    sendToHero(request);
}

void ZirariCottageSendUtil::SendLoadSceneRetire() {
    sendToHero(command(CmdDefine::LoadSceneRetireHero));
}

void ZirariCottageSendUtil::SendRequestRetiretHero(const std::vector<std::string>& hashes) {
    engine::ParamObject request = command(CmdDefine::RetireHero);
    // Same key as the single reset, but holding an array here.
    request.putTextArray("hashH", hashes);
    sendToHero(request);
}

void ZirariCottageSendUtil::SendRequestSwitchAuto() {
    // Carries no wanted state, so two sends in a row would cancel out.
    sendToHero(command(CmdDefine::SwitchAutoRetireHero));
}
