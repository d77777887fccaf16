/*
 * Turns mission board actions into numbered requests for one server extension. command() puts the
 * command id in a request, withHash() adds the mission's hash, and the public methods pass the
 * result to ServerRequests::send.
 */
#include "modes/missions/MissionSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, cmdid);
    return request;
}

engine::ParamObject withHash(std::int32_t cmdid, const std::string& hash) {
    engine::ParamObject request = command(cmdid);
    request.putLongText("hash", hash);
    return request;
}

}  // namespace

void MissionSendUtil::RequestGetInfoBoard() {
    ServerRequests::send(kExtension, command(CmdDefine::GET_LIST_MISSION_INFO));
}

void MissionSendUtil::RequestReceviceMission(const std::string& hash) {
    ServerRequests::send(kExtension, withHash(CmdDefine::RECEVIE_MISSION, hash));
}

void MissionSendUtil::RequestDoMission(const std::string& hash) {
    ServerRequests::send(kExtension, withHash(CmdDefine::DO_MISSION, hash));
}

void MissionSendUtil::RequestDoMission(const std::string& hash, const TeamArray& team,
                                       const std::vector<std::string>& skills) {
    // The plain overload uses the same command id; what sets this request apart is the team and
    // skills added before it is sent.
    engine::ParamObject request = withHash(CmdDefine::DO_MISSION, hash);
    BattleSetupSendUtil::putTeamAndSkills(request, team, skills);
    ServerRequests::send(kExtension, request);
}
