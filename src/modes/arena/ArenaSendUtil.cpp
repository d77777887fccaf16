/*
 * Sends the arena's requests. A public method starts from command, which writes the command
 * number, adds its own fields if it has any, and ends in the local send, which logs and forwards
 * the object. Nothing is returned or awaited here: the answers arrive separately in
 * ArenaHandle::onMessage, matched by the same command number.
 */
#include "modes/arena/ArenaSendUtil.h"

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

void send(const engine::ParamObject& params) {
    engine::log::info("arena request: ", params.dump());
    ServerRequests::send(ArenaSendUtil::kExtension, params);
}

}  // namespace

void ArenaSendUtil::RequestLoadSceneArena() {
    send(command(CmdDefine::LOAD_SCENE_ARENA));
}

void ArenaSendUtil::GetListFightingArena() {
    send(command(CmdDefine::LIST_FIGHTING_ARENA));
}

void ArenaSendUtil::RefreshListFightingArena() {
    send(command(CmdDefine::REFRESH_FIGHTING_ARENA));
}

void ArenaSendUtil::BuyTicketArena(std::int16_t count) {
    engine::ParamObject params = command(CmdDefine::BUY_TICKET_ARENA);
    params.putShort("count", count);
    send(params);
}

// Reuses the team and skill format of the tower fight and adds the opponent.
void ArenaSendUtil::FightingArena(const TeamArray& team, const std::vector<std::string>& skills,
                                  std::int64_t uid) {
    engine::ParamObject params = command(CmdDefine::FIGHTING_ARENA);
    BattleSetupSendUtil::putTeamAndSkills(params, team, skills);
    // Sent as a Long because player ids are 64-bit, as in the rank records the opponent was read
    // from.
    params.putLong("uid", uid);
    send(params);
}

void ArenaSendUtil::LoadSceneFormation() {
    send(command(CmdDefine::LOAD_FORMATION));
}

void ArenaSendUtil::GetListRecords() {
    send(command(CmdDefine::GET_LIST_RECORDS_ARENA));
}
