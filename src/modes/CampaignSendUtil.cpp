#include "modes/CampaignSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

void CampaignSendUtil::RequetsGetCurrentStation() {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::GET_CURRENT_STATION);
    ServerRequests::send("campaign", params);
}
