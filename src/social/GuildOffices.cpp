/*
 * Works out which buttons a member row shows, sorts the member list, names offices and sends
 * office changes and kicks through GuildSendUtil. Promote and demote share one piece of state, the
 * waiting notice, which they set before sending and officeChangeAnswered empties when the reply
 * arrives.
 */
#include "social/GuildOffices.h"

#include <algorithm>
#include <utility>

#include "shell/GameManager.h"
#include "social/GuildSendUtil.h"

namespace guild_offices {

namespace {

// Holds a single notice, so a second change sent before the first reply replaces it.
std::string& waitingNotice() {
    static std::string notice;
    return notice;
}

bool isOfficer(const M_MemberInGuild& member) {
    return member.isMaster || member.isViceroy || member.isLeader;
}

}  // namespace

RowButtons rowButtons(bool viewerIsMaster, bool viewerIsCoLeader, bool isSelf,
                      const M_MemberInGuild& member) {
    RowButtons shown;
    // The optional fields stay unset for an ordinary viewer, which leaves those parts as the
    // template has them.
    if (!viewerIsMaster && !viewerIsCoLeader) {
        shown.view = !isSelf;
        return shown;
    }
    shown.manage = !isSelf;
    shown.adminView = true;
    shown.kick = true;
    const bool subOfficer = member.isViceroy || member.isLeader;
    if (viewerIsMaster) {
        shown.promote = !subOfficer;
        shown.demote = subOfficer;
    }
    // Comes after the master's block so that these limits win if both flags are set. A co-leader
    // can kick only members without an office.
    if (viewerIsCoLeader) {
        shown.promote = false;
        shown.demote = false;
        if (isOfficer(member)) shown.kick = false;
    }
    return shown;
}

void orderMembers(std::vector<M_MemberInGuild>& members) {
    std::stable_sort(
        members.begin(), members.end(),
        [](const M_MemberInGuild& a, const M_MemberInGuild& b) { return a.time < b.time; });
}

void promote(std::int64_t memberId) {
    waitingNotice() = "S1015";
    GuildSendUtil::RequestChangeOfficeGuild(std::to_string(kViceroy), memberId, 0);
}

void demote(std::int64_t memberId) {
    waitingNotice() = "S1016";
    GuildSendUtil::RequestChangeOfficeGuild(std::to_string(kViceroy), 0, memberId);
}

void kick(std::int64_t memberId) {
    GuildSendUtil::RequestLeaveGuild(memberId);
}

void officeChangeAnswered(bool succeeded) {
    // The exchange empties the slot on success and refusal alike. "S1015" is shown as the
    // translation of "ERR_S1015".
    std::string notice = std::exchange(waitingNotice(), {});
    if (succeeded && !notice.empty() && GameManager::instance)
        GameManager::instance->showNoti(GameManager::Translate("ERR_" + notice), true);
}

std::string officeTerm(const M_MemberInGuild& member) {
    if (member.isLeader) return "LB_Leader";
    if (member.isMaster || member.isViceroy) return "Co-Leader";
    return {};
}

std::int64_t currentHolder(const M_Guild& guild, std::int32_t office, std::int32_t& idx) {
    if (office == kViceroy) return guild.vice.empty() ? 0 : guild.vice.front();
    if (guild.lead.empty()) return 0;
    // With two leaders, idx 1 gives the second one; idx 2 is reset to 0 and the result is 0,
    // meaning no holder.
    if (idx >= 0 && static_cast<std::size_t>(idx) < guild.lead.size())
        return guild.lead[static_cast<std::size_t>(idx)];
    idx = 0;
    return 0;
}

}  // namespace guild_offices
