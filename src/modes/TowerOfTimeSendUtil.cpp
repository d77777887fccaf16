/*
 * Builds the tower requests and passes them to ServerRequests under the extension name. The two
 * requests that carry nothing but a command number share sendPlain, while the fight request fills
 * its own object because it also carries a team and skills.
 */
#include "modes/TowerOfTimeSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"

namespace {

void sendPlain(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, cmdid);
    ENGINE_LOG_DEV("tower request ", cmdid);
    ServerRequests::send(TowerOfTimeSendUtil::kExtension, request);
}

}  // namespace

void TowerOfTimeSendUtil::SendLoadScene() {
    sendPlain(CmdDefine::LOAD_SCENE_TOWER);
}

void TowerOfTimeSendUtil::SendGetRank() {
    sendPlain(CmdDefine::GET_RANK_TOWER);
}

// The team and skills are written by BattleSetupSendUtil::putTeamAndSkills, which the arena attack
// uses too, so a change there alters both requests.
void TowerOfTimeSendUtil::SendRequestDoTower(const TeamArray& team,
                                             const std::vector<std::string>& skills) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, CmdDefine::DO_TOWER);
    BattleSetupSendUtil::putTeamAndSkills(request, team, skills);
    ENGINE_LOG_DEV("tower request ", CmdDefine::DO_TOWER);
    ServerRequests::send(kExtension, request);
}
