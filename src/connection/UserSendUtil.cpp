#include "connection/UserSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/SmartFoxConnection.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

void send(const char* extension, const engine::ParamObject& params) {
    if (SmartFoxConnection::Instance)
        SmartFoxConnection::Instance->SendExtention(extension, params);
}

void sendUser(const engine::ParamObject& params) {
    send("user", params);
}

void sendUserCommand(std::int32_t cmdid) {
    sendUser(command(cmdid));
}

void sendUserText(std::int32_t cmdid, const char* key, const std::string& value) {
    engine::ParamObject params = command(cmdid);
    params.putLongText(key, value);
    sendUser(params);
}

void sendSocialAccount(std::int32_t cmdid, std::int32_t network, const std::string& token) {
    engine::ParamObject params = command(cmdid);
    params.putInt("social_network", network);
    params.putLongText("tk", token);
    sendUser(params);
}

}  // namespace

void UserSendUtil::RequestProfileInfo() {
    sendUserCommand(CmdDefine::PROFILE_INFO);
}

void UserSendUtil::RequestsUpdateDname(const std::string& name) {
    sendUserText(CmdDefine::UPDATE_DNAME, "dName", name);
}

void UserSendUtil::RequestsUpdateGender(std::int16_t gender) {
    engine::ParamObject params = command(CmdDefine::UPDATE_GENDER);
    params.putShort("gender", gender);
    sendUser(params);
}

void UserSendUtil::RequestsUpdateLanguage(const std::string& code) {
    sendUserText(CmdDefine::UPDATE_LANGUAGE, "language", code);
}

void UserSendUtil::RequestsUpdateStatus(const std::string& text) {
    sendUserText(CmdDefine::UPDATE_STATUS, "content", text);
}

void UserSendUtil::RequestsUpdateAvatar(const std::string& avatarId, std::int32_t frame) {
    engine::ParamObject params = command(CmdDefine::UPDATE_AVATAR);
    params.putLongText("avatar", avatarId);
    params.putInt("frame", frame);
    sendUser(params);
}

void UserSendUtil::RequestsPushNotification(const std::string& kind, bool state) {
    engine::ParamObject params = command(CmdDefine::PUSH_NOTIFICATION);
    params.putBool(kind, state);
    sendUser(params);
}

void UserSendUtil::RequestsGetListServer() {
    sendUserCommand(CmdDefine::GET_SERVER_LIST);
}
void UserSendUtil::RequestsGetSetting() {
    sendUserCommand(CmdDefine::GET_SETTING);
}

void UserSendUtil::RequestsGetServerInfo(std::int32_t serverId) {
    engine::ParamObject params = command(CmdDefine::GET_SERVER_INFO);
    params.putInt("sid", serverId);
    sendUser(params);
}

void UserSendUtil::RequestsGiftCode(const std::string& code) {
    sendUserText(CmdDefine::GIFT_CODE, "code", code);
}

void UserSendUtil::RequestsGetListChannel() {
    sendUserCommand(CmdDefine::GET_CHANNEL_LIST);
}

void UserSendUtil::RequestsChannel(const std::string& channelId) {
    sendUserText(CmdDefine::CHANGE_CHANNEL, "id", channelId);
}

void UserSendUtil::RequestSupport(const std::string& email, const std::string& subject,
                                  const std::string& content) {
    engine::ParamObject params = command(CmdDefine::SUPPORT);
    params.putLongText("email", email);
    params.putLongText("sub_title", subject);
    params.putLongText("content", content);
    sendUser(params);
}

void UserSendUtil::RequestLinkAccount(std::int32_t network, const std::string& token) {
    sendSocialAccount(CmdDefine::LINK_ACCOUNT, network, token);
}

void UserSendUtil::RequestSwitchAccount(std::int32_t network, const std::string& token) {
    sendSocialAccount(CmdDefine::SWITCH_ACCOUNT, network, token);
}

void UserSendUtil::UpdateStageTutorial(const std::string& stage,
                                       std::vector<std::int32_t> finished) {
    engine::ParamObject params = command(CmdDefine::UPDATE_STAGE);
    params.putText("stage", stage);
    params.putIntArray("stage_v2", std::move(finished));
    sendUser(params);
}

void UserSendUtil::GetStageTutorial() {
    sendUserCommand(CmdDefine::GET_STAGE);
}

void UserSendUtil::RequestGetHonorBenefits(std::int32_t level) {
    engine::ParamObject params = command(CmdDefine::GET_HONOR_BENEFIT);
    params.putInt("position", level);
    send("vip", params);
}

void UserSendUtil::RequestGetHonorInfo() {
    send("vip", command(CmdDefine::GET_HONOR_INFO));
}
void UserSendUtil::sendRequestGetInfoVip() {
    send("vip", command(CmdDefine::GET_INFO_VIP));
}

void UserSendUtil::GetOtherPlayerInfo(std::int64_t playerId) {
    engine::ParamObject params = command(CmdDefine::OTHER_PLAYER_INFO);
    params.putLong("uid", playerId);
    send("social", params);
}

void UserSendUtil::PushExternalId(const std::string& externalId, std::int32_t platform) {
    engine::ParamObject params;
    params.putText("id", externalId);
    params.putInt("pf", platform);
    params.putInt(CmdDefine::CMDID, CmdDefine::PUSH_EXTERNAL_ID);
    send("push_notify", params);
}
