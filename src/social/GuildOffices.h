#pragma once
// The member side of guild offices as rules the member views share: which management buttons a
// member row shows, the order of the member list, the office changes and kicks they send, the
// office text of another guild's member and the current holder of an office slot. The client
// only hides buttons; the server decides every change. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/M_Guild.h"
#include "social/M_MemberInGuild.h"

namespace guild_offices {

/// Office numbers; they travel as decimal text.
inline constexpr std::int32_t kMaster = 4;
inline constexpr std::int32_t kViceroy = 5;
inline constexpr std::int32_t kLeader = 6;
/// The leader slots of the administration dialog.
inline constexpr std::size_t kLeaderSlots = 3;

/// The visible parts of a member row; an empty optional keeps what the template shows.
struct RowButtons {
    bool view = false;
    bool manage = false;
    std::optional<bool> adminView;
    std::optional<bool> kick;
    std::optional<bool> promote;
    std::optional<bool> demote;
    bool operator==(const RowButtons&) const = default;
};

/// The buttons of `member`'s row for a viewer with these rights (own row: `isSelf`).
RowButtons rowButtons(bool viewerIsMaster, bool viewerIsCoLeader, bool isSelf,
                      const M_MemberInGuild& member);

/// Online members (-1) first in their given order, then by `time` ascending (stable).
void orderMembers(std::vector<M_MemberInGuild>& members);

/// 25015 "5" with the member as the new holder; its notice "S1015" waits for the reply.
void promote(std::int64_t memberId);
/// 25015 "5" with the member as the current holder, whatever office it holds; notice "S1016".
void demote(std::int64_t memberId);
/// 25004 with the member's id.
void kick(std::int64_t memberId);
/// The 25015 reply: a success shows the waiting notice, a refusal drops it (its error toast is
/// shown by the reply handler).
void officeChangeAnswered(bool succeeded);

/// The office term of another guild's member: "LB_Leader" for a leader, else "Co-Leader" for the
/// master or a viceroy; empty for an ordinary member.
std::string officeTerm(const M_MemberInGuild& member);

/// The current holder of an office slot: the first viceroy for office 5; for a leader slot the
/// leader at `idx`, or 0 (and `idx` becomes 0) past the end; 0 without leaders.
std::int64_t currentHolder(const M_Guild& guild, std::int32_t office, std::int32_t& idx);

}  // namespace guild_offices
