/*
 * Each request is a parameter object that starts with its command number under CMDID and goes to
 * ServerRequests under the extension name. The fight request alone carries more than that number.
 */
#include "modes/hunt/MonsterHuntSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, cmdid);
    ENGINE_LOG_DEV("hunt request ", cmdid);
    return request;
}

}  // namespace

void MonsterHuntSendUtil::RequestLoadSceneHunt() {
    ServerRequests::send(kExtension, command(CmdDefine::LOAD_SCENE_HUNT));
}

void MonsterHuntSendUtil::RequestGetInfoHunt() {
    ServerRequests::send(kExtension, command(CmdDefine::GET_HUNT_INFO));
}

void MonsterHuntSendUtil::RequestStartHunt(const TeamArray& team,
                                           const std::vector<std::string>& skills) {
    // The team and the skills are added to the object that already holds the command number, so
    // one send carries everything.
    engine::ParamObject request = command(CmdDefine::HUNT);
    BattleSetupSendUtil::putTeamAndSkills(request, team, skills);
    ServerRequests::send(kExtension, request);
}
