#include "modes/AdventureSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

void sendAdventure(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    engine::log::info("adventure request: ", cmdid);
    ServerRequests::send("adventure", params);
}

}  // namespace

void AdventureSendUtil::RequestGetAfkTime() {
    sendAdventure(CmdDefine::GET_AFK_TIME);
}

void AdventureSendUtil::RequestAdventureInfo() {
    sendAdventure(CmdDefine::ADVENTURE_INFO);
}

void AdventureSendUtil::RequestGetFastReward() {
    sendAdventure(CmdDefine::GET_FAST_REWARD);
}

void AdventureSendUtil::RequestFastRewardInfo() {
    sendAdventure(CmdDefine::FAST_REWARD_INFO);
}

void AdventureSendUtil::RequestAfkTimeInfo() {
    sendAdventure(CmdDefine::AFK_TIME_INFO);
}
