#include "heroes/HeroInfoSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/ServersManager.h"
#include "data/C_Util.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

namespace {

constexpr std::int32_t kTestCommand = 123456789;

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, cmdid);
    return request;
}

void send(const engine::ParamObject& request) {
    ServerRequests::send("hero", request);
}

/// A command whose only key after "cmdid" is one long text.
void sendText(std::int32_t cmdid, const char* key, const std::string& value) {
    engine::ParamObject request = command(cmdid);
    request.putLongText(key, value);
    send(request);
}

}  // namespace

void HeroInfoSendUtil::SendRequestGetHeroInfo(const std::string& hash) {
    sendText(CmdDefine::HEROINFO, "hashHero", hash);
}

void HeroInfoSendUtil::SendRequestUpdateLevel(const std::string& hash, std::int16_t lv) {
    C_Util::DebugLog("SendRequestUpdateLevel " + hash + " " + std::to_string(lv), 0);
    engine::ParamObject request = command(CmdDefine::UPLEVELHERO);
    request.putLongText("hashHero", hash);
    request.putShort("level", lv);
    send(request);
}

void HeroInfoSendUtil::RequestListItem(std::int16_t position, const std::string& hashHero) {
    engine::ParamObject request = command(CmdDefine::listItem);
    request.putShort("position", position);
    request.putLongText("hashHero", hashHero);
    send(request);
}

void HeroInfoSendUtil::RequestEquipItem(const std::string& hashItem, const std::string& hashHero) {
    engine::ParamObject request = command(CmdDefine::EQUIP_ITEM);
    request.putLongText("hashItem", hashItem);
    request.putLongText("hashHero", hashHero);
    send(request);
}

void HeroInfoSendUtil::quickEquipment(const std::string& hashH,
                                      const std::vector<std::string>& hashW) {
    engine::ParamObject request = command(CmdDefine::quickEquipment);
    request.putLongText("hash", hashH);
    request.putTextArray("equip", hashW);
    send(request);
}

void HeroInfoSendUtil::RequestUnEquipItem(const std::string& hashItem) {
    sendText(CmdDefine::UNEQUIP_ITEM, "hashItem", hashItem);
}

void HeroInfoSendUtil::quickUnEquipment(const std::string& hash) {
    sendText(CmdDefine::quickUnEquipment, "hashHero", hash);
}

void HeroInfoSendUtil::RequestAscensionHero(const std::string& hash,
                                            const std::vector<std::string>& listHash) {
    engine::ParamObject request = command(CmdDefine::ASCENSION);
    request.putLongText("hashH", hash);
    request.putTextArray("fission", listHash);
    send(request);
}

void HeroInfoSendUtil::RequestSummonHeroInfo() {
    send(command(CmdDefine::SUMMON_HERO_INFO));
}

void HeroInfoSendUtil::RequestSummonHero(const std::string& id, std::int16_t count) {
    C_Util::DebugLog("RequestSummonHero " + id + " x" + std::to_string(count), 0);
    if (GameManager::instance) GameManager::instance->isSummonRequest = true;
    engine::ParamObject request = command(CmdDefine::SUMMON_HERO);
    request.putLongText("id", id);
    request.putShort("count", count);
    send(request);
}

void HeroInfoSendUtil::RequestChangeSummon(const std::string& id) {
    C_Util::DebugLog("RequestChangeSummon " + id, 0);
    sendText(CmdDefine::CHANGE_SUMMON, "id", id);
}

void HeroInfoSendUtil::RequestSpecailSummon(const std::string& id) {
    sendText(CmdDefine::SPECIAL_SUMMON, "id", id);
}

void HeroInfoSendUtil::RequestGetListAscension() {
    send(command(CmdDefine::GET_LIST_ASCENSION));
}

void HeroInfoSendUtil::RequestPreviewAscension(const std::string& hash) {
    sendText(CmdDefine::GET_ASCENSION_PREVIEW, "hashH", hash);
}

void HeroInfoSendUtil::RequestGetListFriendHero(std::int16_t eTeamType) {
    engine::ParamObject request = command(CmdDefine::GET_LIST_FRIEND_HERO);
    request.putShort("id", eTeamType);
    send(request);
}

void HeroInfoSendUtil::RequestSmartAscend(const engine::ParamArray& listObj) {
    engine::ParamObject request = command(CmdDefine::SMART_ASCEND);
    request.putArray("list", listObj);
    send(request);
}

void HeroInfoSendUtil::testRequest() {
    // A probe of the server's handling of unknown commands: never from a live build.
    if (!ServersManager::isTest) {
        engine::log::warn("hero test request refused outside a test build");
        return;
    }
    send(command(kTestCommand));
}
