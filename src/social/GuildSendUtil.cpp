/*
 * Builds the guild requests and hands them to ServerRequests under the extension name "guild".
 * Each method starts from command(), adds its keys and sends; the two helpers sendIdLong and
 * sendTexts cover the requests that carry a single long id or only texts. Nothing is returned or
 * remembered here: answers arrive separately in GuildHandle::onMessage.
 */
#include "social/GuildSendUtil.h"

#include <initializer_list>
#include <utility>

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

namespace {

// Puts the number under the same CMDID key that GuildHandle::onMessage reads to choose a handler.
engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

void send(const engine::ParamObject& params) {
    ServerRequests::send("guild", params);
}

void sendIdLong(std::int32_t cmdid, std::int64_t id) {
    engine::ParamObject params = command(cmdid);
    params.putLong("id", id);
    send(params);
}

// Takes pointers to the caller's strings to spare copying them into the list. They are read before
// this returns, so they need to live only as long as the call.
void sendTexts(std::int32_t cmdid,
               std::initializer_list<std::pair<const char*, const std::string*>> texts) {
    engine::ParamObject params = command(cmdid);
    for (const auto& [key, value] : texts) params.putText(key, *value);
    send(params);
}

}  // namespace

void GuildSendUtil::GetListGuild(const std::string& id) {
    // An empty search text is still sent as an "id" key rather than left out.
    sendTexts(CmdDefine::GET_LIST_GUILD, {{"id", &id}});
}

void GuildSendUtil::RequestListGuildGift() {
    send(command(CmdDefine::GET_LIST_GIFT_GUILD));
}

void GuildSendUtil::RequestCreateGuild(const std::string& gPattern, const std::string& gSymbol,
                                       const std::string& name, const std::string& desc,
                                       const std::string& verif, const std::string& power,
                                       const std::string& language) {
    sendTexts(CmdDefine::CREATE_GUILD, {{"gPattern", &gPattern},
                                        {"gSymbol", &gSymbol},
                                        {"name", &name},
                                        {"desc", &desc},
                                        {"verif", &verif},
                                        {"power", &power},
                                        {"language", &language}});
}

void GuildSendUtil::GetGuildInfo(std::int64_t id) {
    sendIdLong(CmdDefine::GET_GUILD_INFO, id);
}

// guild_offices::kick also comes through here. The reply's "uid" then tells handleLeaveGuild
// whether the player or another member is out.
void GuildSendUtil::RequestLeaveGuild(std::int64_t id) {
    sendIdLong(CmdDefine::LEAVE_GUILD, id);
}

void GuildSendUtil::GetGuildLog() {
    send(command(CmdDefine::GET_LOG_GUILD));
}

void GuildSendUtil::RequestCheckInGuild() {
    send(command(CmdDefine::CHECKIN_GUILD));
}

void GuildSendUtil::RequestJoinGuild(std::int64_t id) {
    sendIdLong(CmdDefine::JOIN_GUILD, id);
}

// The applicant's user id travels under "id", not "uid" as in the leave reply.
void GuildSendUtil::RequestAccpetUsers(std::int64_t uid, bool choice, bool all) {
    engine::ParamObject params = command(CmdDefine::REQUEST_ACCPET);
    params.putLong("id", uid);
    params.putBool("choice", choice);
    params.putBool("all", all);
    send(params);
}

// Also sent by GuildHandle after a successful create or join, since those replies are not read for
// the guild's details.
void GuildSendUtil::GoToGuild() {
    send(command(CmdDefine::GO_TO_GUILD));
}

void GuildSendUtil::RequestSettingGuild(const std::string& gPattern, const std::string& gSymbol,
                                        const std::string& desc, const std::string& verif,
                                        const std::string& power, const std::string& language) {
    // The same keys as the create request except "name", so this request cannot rename the guild.
    sendTexts(CmdDefine::SETTING_GUILD, {{"gPattern", &gPattern},
                                         {"gSymbol", &gSymbol},
                                         {"desc", &desc},
                                         {"verif", &verif},
                                         {"power", &power},
                                         {"language", &language}});
}

// The reply carries "hash" as well, and handleClaimGiftGuild uses it to clear that gift's badge
// and update its row.
void GuildSendUtil::RequestClaimGiftGuild(const std::string& hash) {
    sendTexts(CmdDefine::CLAIM_GIFT_GUILD, {{"hash", &hash}});
}

void GuildSendUtil::RequestListCelestial() {
    send(command(CmdDefine::CELESTIAL_GUILD));
}

void GuildSendUtil::RequestRemoveGift(const std::string& hash) {
    sendTexts(CmdDefine::REMOVE_GIFT, {{"hash", &hash}});
}

void GuildSendUtil::RequestListAppli() {
    send(command(CmdDefine::GET_LIST_REQUEST_JOIN));
}

void GuildSendUtil::RequestChangeOfficeGuild(const std::string& id, std::int64_t param,
                                             std::int64_t current) {
    // The two ids tell the direction of the change: promote(42) sends "5" with param 42 and
    // current 0, demote(42) sends "5" with param 0 and current 42.
    engine::ParamObject params = command(CmdDefine::CHANGE_OFFICE_GUILD);
    params.putText("id", id);
    params.putLong("param", param);
    params.putLong("current", current);
    send(params);
}

void GuildSendUtil::RemoveAllGift() {
    send(command(CmdDefine::REMOVE_ALL_GIFT));
}
