#include "modes/TowerOfTimeSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"

void TowerOfTimeSendUtil::SendLoadScene() {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, CmdDefine::LOAD_SCENE_TOWER);
    ServerRequests::send(kExtension, request);
}
