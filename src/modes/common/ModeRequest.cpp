/*
 * Starts a command's parameter object with its id and sends the finished object, dumping it first
 * so the log shows exactly what was handed over.
 */
#include "modes/common/ModeRequest.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"

engine::ParamObject ModeRequest::command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

void ModeRequest::send(const std::string& extension, const engine::ParamObject& params) {
    ENGINE_LOG_DEV(extension, " request: ", params.dump());
    ServerRequests::send(extension, params);
}
