#pragma once
// The guild replies' wire objects as records: guild summaries and details, members,
// applicants, gift boxes and reward entries, and how a reward is listed in the reward popup.
// A required key that is missing or of another kind throws engine::ParamReadError, which the
// handler logs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/I_ID.h"
#include "data/M_ItemRes.h"
#include "social/M_GiftGuildBox.h"
#include "social/M_Guild.h"
#include "social/M_MemberInGuild.h"

namespace engine {
class ParamObject;
}

namespace guild_entries {

/// An element of 25000's (or 25010's) "list".
M_Guild readSummary(const engine::ParamObject& entry);
/// The top-level keys of 25003 and 25010: members with their office flags and guildMaster
/// (empty when no member is the master).
M_Guild readDetail(const engine::ParamObject& params);
M_MemberInGuild readMember(const engine::ParamObject& entry);
/// An element of 25014's "list" (no office flags).
M_MemberInGuild readApplicant(const engine::ParamObject& entry);
/// An element of 25001's "gift".
M_GiftGuildBox readGift(const engine::ParamObject& entry);

/// One reward entry of 25006 (int amount) or 25012 (long amount, "display").
struct Reward {
    M_ItemRes item;  // fx = the display flag
    std::int32_t level = 0;
};
std::vector<Reward> readRewards(const engine::ParamObject& params, bool longAmount);

/// The popup record of a reward's kind; null for a kind the popup does not list (EXP, no
/// kind, and the cosmetic kinds).
std::shared_ptr<I_ID> popupEntry(const Reward& reward);
/// RES1025 adds to the guild's exp, RES1026 to its expGift.
void addExperience(const std::vector<Reward>& rewards, M_Guild& guild);

}  // namespace guild_entries
