#include "modes/missions/MissionSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"

void MissionSendUtil::RequestGetInfoBoard() {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, CmdDefine::GET_LIST_MISSION_INFO);
    ServerRequests::send(kExtension, request);
}
