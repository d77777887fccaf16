/*
 * Looks up guild members and works out who holds an office from the id lists.
 */
#include "social/M_Guild.h"

#include <algorithm>

#include "social/GuildUI.h"

namespace {

bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

const M_MemberInGuild* M_Guild::GetMemberById(std::int64_t playerId) const {
    // The search runs over the screen's current guild, not over this object's own members.
    if (!GuildUI::instance) return nullptr;
    const auto& members = GuildUI::instance->m_curtGuild.members;
    const auto found =
        std::find_if(members.begin(), members.end(),
                     [playerId](const M_MemberInGuild& m) { return m.id == playerId; });
    return found == members.end() ? nullptr : &*found;
}

void M_Guild::applyOffices() {
    for (M_MemberInGuild& member : members) {
        // Each flag is assigned outright, so a member who lost an office loses the flag too.
        member.isMaster = member.id == master;
        member.isViceroy = contains(vice, member.id);
        member.isLeader = contains(lead, member.id);
    }
}

bool M_Guild::isOfficer(std::int64_t playerId) const {
    // The master alone is no officer here.
    return contains(vice, playerId) || contains(lead, playerId);
}
