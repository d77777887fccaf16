/*
 * Builds the fight requests as parameter objects and hands them to ServerRequests::send: the
 * command id goes in first, then BattleSetupSendUtil writes the team and skills, then any key of
 * the mode's own. The dark gate's two events differ only in their command id and share one helper;
 * the arena fills its object itself because it adds the opponent.
 */
#include "modes/common/FightSendUtils.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"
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

void DarkGateSendUtil::Challenge(C_Enum::ID_DarkGate idAc, const TeamArray& team,
                                 const std::vector<std::string>& skills) {
    // The event picks the command id while the extension stays the same; a new event needs its own
    // case, or it ends in the logged default.
    switch (idAc) {
        case C_Enum::ID_DarkGate::DarkRealm:
            sendFight("dark_gate", CmdDefine::CHALLENGE_DARK_REALM, team, skills);
            return;
        case C_Enum::ID_DarkGate::EndlessNight:
            sendFight("dark_gate", CmdDefine::CHALLENGE_ENDLESS_NIGHT, team, skills);
            return;
        default:
            engine::log::error("dark gate challenge without an event (", static_cast<int>(idAc),
                               "); nothing sent");
    }
}

void ArenaSendUtil::FightingArena(const TeamArray& team, const std::vector<std::string>& skills,
                                  std::int64_t uid) {
    engine::ParamObject params = command(CmdDefine::FIGHTING_ARENA);
    BattleSetupSendUtil::putTeamAndSkills(params, team, skills);
    params.putLong("uid", uid);
    ServerRequests::send("arena", params);
}
