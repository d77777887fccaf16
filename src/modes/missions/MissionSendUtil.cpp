#include "modes/missions/MissionSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"

void MissionSendUtil::RequestGetInfoBoard() {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, CmdDefine::GET_LIST_MISSION_INFO);
    ServerRequests::send(kExtension, request);
}

void MissionSendUtil::RequestDoMission(const std::string& hash, const TeamArray& team,
                                       const std::vector<std::string>& skills) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, CmdDefine::DO_MISSION);
    request.putLongText("hash", hash);
    BattleSetupSendUtil::putTeamAndSkills(request, team, skills);
    ServerRequests::send(kExtension, request);
}
