/*
 * Builds the garden's requests and sends them to the "hero" extension. Each public method starts
 * from command(), adds its own fields and passes the result to sendToHero(). Nothing waits for an
 * answer here; replies arrive separately in MirageHandle.
 */
#include "modes/blessing/MirageSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"

namespace {

// Puts in the command id, the one field all garden requests share; the load request consists of
// nothing else.
engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, cmdid);
    return request;
}

void sendToHero(const engine::ParamObject& request) {
    ENGINE_LOG_DEV("garden request: ", request.toJson());
    ServerRequests::send("hero", request);
}

}  // namespace

void MirageSendUtil::RequestLoadSceneBlessing() {
    sendToHero(command(CmdDefine::LOAD_SCENE_BLESSING));
}

void MirageSendUtil::BlessingHero(const std::string& hash, std::int16_t position) {
    engine::ParamObject request = command(CmdDefine::BLESSING_HERO);
    request.putLongText("hashH", hash);
    request.putShort("position", position);
    sendToHero(request);
}

void MirageSendUtil::RemoveBlessingHero(const std::string& hash) {
    engine::ParamObject request = command(CmdDefine::REMOVE_BLESSING);
    request.putLongText("hashH", hash);
    sendToHero(request);
}

void MirageSendUtil::RemoveCooldownBlessing(std::int16_t position) {
    engine::ParamObject request = command(CmdDefine::REMOVE_COOLDOWN_BLESSING);
    request.putShort("position", position);
    sendToHero(request);
}

// The server gets the currency but no slot position or price, so the caller's choice of id decides
// only how the slot is paid for.
void MirageSendUtil::OpenSlotBlessing(const std::string& idMoney) {
    engine::ParamObject request = command(CmdDefine::OPEN_SLOT_MIRAGE_GARDEN);
    request.putLongText("id", idMoney);
    sendToHero(request);
}
