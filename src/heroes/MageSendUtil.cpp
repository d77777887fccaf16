/*
 * Builds and sends the requests whose replies MageHandle::onMessage handles under the same
 * CmdDefine numbers. Each public method goes through request, which starts the parameters with the
 * command number, and then send, which names the extension. Nothing is returned or awaited here,
 * so callers learn the outcome only from the reply.
 */
#include "heroes/MageSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"

namespace {

// Starts each packet, so the "cmdid" key is written in one place. `name` serves the log only and
// is not sent.
engine::ParamObject request(std::int32_t cmdid, const char* name) {
    ENGINE_LOG_DEV("mage request ", name);
    engine::ParamObject params;
    params.putInt("cmdid", cmdid);
    return params;
}

void send(const engine::ParamObject& params) {
    ServerRequests::send("mage", params);
}

// The key is a parameter because the commands disagree on it: equipment is equipped by "hashItem",
// while stones, skins and skills use "id".
void sendWithId(std::int32_t cmdid, const char* name, const char* key, const std::string& id) {
    engine::ParamObject params = request(cmdid, name);
    params.putText(key, id);
    send(params);
}

// The position goes out as a short, not an int, so callers must already hold a 16-bit value; no
// range check is made here.
void sendWithPosition(std::int32_t cmdid, const char* name, std::int16_t position) {
    engine::ParamObject params = request(cmdid, name);
    params.putShort("position", position);
    send(params);
}

}  // namespace

void MageSendUtil::sendRequestLoadScene() {
    send(request(CmdDefine::Load_Scene_User_Mage, "load scene"));
}

void MageSendUtil::sendRequestEquipStoneMage(const std::string& id) {
    sendWithId(CmdDefine::Equip_Stone_Mage, "equip stone", "id", id);
}

void MageSendUtil::sendRequestBageEquipment(std::int16_t position) {
    sendWithPosition(CmdDefine::Get_Bage_Mage_Equipment, "bag equipment", position);
}

void MageSendUtil::sendEquipMageEquipment(const std::string& hash) {
    sendWithId(CmdDefine::Equip_Mage_Equipment, "equip equipment", "hashItem", hash);
}

void MageSendUtil::sendUnEquipMageEquipment(std::int16_t position) {
    sendWithPosition(CmdDefine::Unequip_Mage_Equipment, "unequip equipment", position);
}

void MageSendUtil::sendGetUserMageSkin() {
    send(request(CmdDefine::Get_User_Mage_Skin, "skins"));
}

void MageSendUtil::sendEquipMageSkin(const std::string& id) {
    sendWithId(CmdDefine::Equip_Mage_Skin, "equip skin", "id", id);
}

void MageSendUtil::sendGetSageSkill() {
    send(request(CmdDefine::Sage_Get_Skill, "skill tree"));
}

void MageSendUtil::sendSageStudySkill(const std::string& id) {
    sendWithId(CmdDefine::Sage_Skill_Study, "study", "id", id);
}

void MageSendUtil::sendSageResetSkill() {
    send(request(CmdDefine::Sage_Skill_ResetAll, "reset all"));
}

void MageSendUtil::sendSageResetLastColumnSkill() {
    send(request(CmdDefine::Sage_Skill_ResetLastColumn, "reset last column"));
}

void MageSendUtil::sendGetMaxSkill(const std::string& id) {
    sendWithId(CmdDefine::Sage_Skill_MaxSkill, "maximum", "id", id);
}
