/*
 * Builds one command object per request and hands it to ServerRequests under the extension name.
 * Requests that exist per event kind pass both numbers of their pair through a single lookup, and
 * a kind outside the two events ends there with a logged error. The challenge does that lookup
 * itself, because it has to add the team and skills before sending.
 */
#include "modes/dark_gate/DarkGateSendUtil.h"

#include <cstdint>
#include <optional>

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

using Kind = C_Enum::ID_DarkGate;

/// The command of the kind's side of a pair; none (logged) for no event.
std::optional<std::int32_t> commandOf(Kind idAc, std::int32_t darkRealm,
                                      std::int32_t endlessNight) {
    switch (idAc) {
        case Kind::DarkRealm:
            return darkRealm;
        case Kind::EndlessNight:
            return endlessNight;
        default:
            // The kind cannot say which number was meant, so the log identifies the pair by its
            // dark realm number.
            engine::log::error("dark gate request ", darkRealm, " without an event (",
                               static_cast<int>(idAc), "); nothing sent");
            return std::nullopt;
    }
}

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

void sendKinded(Kind idAc, std::int32_t darkRealm, std::int32_t endlessNight) {
    // GetRanks with EndlessNight, for example, sends GET_RANKS_ENDLESS_NIGHT and leaves the other
    // number unused.
    if (const auto cmdid = commandOf(idAc, darkRealm, endlessNight))
        ServerRequests::send(DarkGateSendUtil::kExtension, command(*cmdid));
}

}  // namespace

void DarkGateSendUtil::GetInfoTimeEvents() {
    ServerRequests::send(kExtension, command(CmdDefine::GET_INFO_EVENT));
}

void DarkGateSendUtil::GetInfoTimeEvent(Kind idAc) {
    sendKinded(idAc, CmdDefine::GET_INFO_DARK_REALM, CmdDefine::GET_INFO_ENDLESS_NIGHT);
}

void DarkGateSendUtil::GetRanks(Kind idAc) {
    sendKinded(idAc, CmdDefine::GET_RANKS_DARK_REALM, CmdDefine::GET_RANKS_ENDLESS_NIGHT);
}

void DarkGateSendUtil::GetRank(Kind idAc) {
    sendKinded(idAc, CmdDefine::GET_RANK_DARK_REALM, CmdDefine::GET_RANK_ENDLESS_NIGHT);
}

void DarkGateSendUtil::GetLogs(Kind idAc) {
    sendKinded(idAc, CmdDefine::GET_LOGS_DARK_REALM, CmdDefine::GET_LOGS_ENDLESS_NIGHT);
}

void DarkGateSendUtil::Challenge(Kind idAc, const TeamArray& arrTeam,
                                 const std::vector<std::string>& listSageSkill) {
    const auto cmdid =
        commandOf(idAc, CmdDefine::CHALLENGE_DARK_REALM, CmdDefine::CHALLENGE_ENDLESS_NIGHT);
    // Stops before the team is written, so a challenge without an event leaves only the log line.
    if (!cmdid) return;
    engine::ParamObject params = command(*cmdid);
    BattleSetupSendUtil::putTeamAndSkills(params, arrTeam, listSageSkill);
    ServerRequests::send(kExtension, params);
}
