#include "modes/common/FightSendUtils.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

void sendFight(const char* extension, std::int32_t cmdid, const TeamArray& team,
               const std::vector<std::string>& skills) {
    engine::ParamObject params = command(cmdid);
    BattleSetupSendUtil::putTeamAndSkills(params, team, skills);
    ServerRequests::send(extension, params);
}

}  // namespace

void TowerOfTimeSendUtil::SendRequestDoTower(const TeamArray& team,
                                             const std::vector<std::string>& skills) {
    sendFight(TowerOfTimeSendUtil::kExtension, CmdDefine::DO_TOWER, team, skills);
}

void MonsterHuntSendUtil::RequestStartHunt(const TeamArray& team,
                                           const std::vector<std::string>& skills) {
    sendFight("hunt", CmdDefine::HUNT, team, skills);
}

