/*
 * Each request starts from a parameter object that already carries its command id, gets its own
 * fields added and goes out through ServerRequests under the extension name given in the send
 * call. The update and the offline fight both build their team through teamArray, so hash and
 * position have one wire form. The put helpers only append to the object they are handed, which
 * lets other fight requests reuse them. No reply is handled here.
 */
#include "battle/BattleSetupSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject command(std::int32_t cmdid, const char* name) {
    engine::log::info("===== battle setup: ", name, " (", cmdid, ") =====");
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

}  // namespace

void BattleSetupSendUtil::RequestLoadBattleSetupScene(const std::string& type,
                                                      std::optional<std::int64_t> uid) {
    engine::ParamObject params = command(CmdDefine::BTSU_LOAD_HERO, "load hero");
    // "type" travels as text here but as an integer in RequestUpdateTeam; the same key has a
    // different wire type per command.
    params.putLongText("type", type);
    if (uid) params.putLong("uid", *uid);
    ServerRequests::send("hero", params);
}

void BattleSetupSendUtil::RequestUpdateTeam(std::int32_t type, const TeamArray& team) {
    engine::ParamObject params = command(CmdDefine::BTSU_UPDATE_TEAM, "update team");
    params.putInt("type", type);
    params.putArray("team", teamArray(team));
    ServerRequests::send("hero", params);
}

void BattleSetupSendUtil::BattlePVPOffline(const TeamArray& team,
                                           const std::vector<std::string>& skills,
                                           std::int64_t uid) {
    engine::ParamObject params = command(CmdDefine::BATTLE_PVP_OFFLINE, "offline fight");
    putTeamAndSkills(params, team, skills);
    params.putLong("uid", uid);
    ServerRequests::send("social", params);
}

engine::ParamArray BattleSetupSendUtil::teamArray(const TeamArray& team) {
    engine::ParamArray slots;
    // An empty slot has no entry in the input, so the array is as long as the number of heroes
    // placed; an empty team still yields an array, with no elements.
    for (const TeamSlot& slot : team) {
        engine::ParamObject entry;
        entry.putLongText("hashH", slot.hashH);
        entry.putShort("position", slot.position);
        slots.addObject(std::move(entry));
    }
    return slots;
}

void BattleSetupSendUtil::putSageSkills(engine::ParamObject& params,
                                        const std::vector<std::string>& skills) {
    if (!skills.empty()) params.putTextArray("sage_current_skill_list", skills);
}

void BattleSetupSendUtil::putTeamAndSkills(engine::ParamObject& params, const TeamArray& team,
                                           const std::vector<std::string>& skills) {
    params.putArray("team", teamArray(team));
    putSageSkills(params, skills);
}
