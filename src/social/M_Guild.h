#pragma once
// A guild as the guild replies give it: a list entry (summary) or the player's own guild and
// another guild's details (with members and offices). The guild screen holds the player's own
// as GuildUI::m_curtGuild and changes it in place between replies.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "heroes/M_CelestialBeast.h"
#include "shop/M_MoneyCache.h"
#include "social/M_Contribution.h"
#include "social/M_MemberInGuild.h"

/// A guild currency record with amount 0.
inline M_MoneyCache guildMoney(const char* id, const char* name) {
    M_MoneyCache money;
    money.id = id;
    money.name = name;
    money.amount = 0;
    return money;
}

struct M_Guild {
    std::int64_t id = 0;
    /// The identifier shown after "ID: ".
    std::string dId;
    /// Pattern id + "_" + symbol id; a text without "_" names no emblem.
    std::string avarId;
    std::string name;
    /// 1 is the first row of the level table.
    std::int16_t level = 0;
    /// Member count (list entries only).
    std::int16_t member = 0;
    std::int64_t point = 0;
    std::int16_t max = 0;
    /// Experience within the current level.
    std::int64_t exp = 0;
    std::string idPet;
    std::int64_t master = 0;
    std::vector<std::int64_t> vice;
    std::vector<std::int64_t> lead;
    std::vector<M_MemberInGuild> members;
    std::string notice;
    std::int16_t reqLv = 0;
    std::string language;
    /// "0" anyone may join, "1" requires approval.
    std::string verif;
    std::int64_t reqPow = 0;
    std::int16_t levelGift = 0;
    std::string guildMaster;
    /// The player's daily check-in here is done.
    bool checkIn = false;
    /// Gift experience within the current gift level.
    std::int64_t expGift = 0;
    /// No reply sets it.
    bool haP = false;
    M_MoneyCache guild_soul = guildMoney("GUI1000", "Celestial Soul");
    M_MoneyCache guild_book = guildMoney("GUI1001", "Celestial Book");
    M_MoneyCache guild_glory = guildMoney("GUI1002", "Glory Points");
    std::map<std::string, ContributeInfo, std::less<>> dictContributeInfo;
    M_CelestialBeast celestialSelected;

    /// The first member with this id of the guild screen's current guild; null without the
    /// screen or such a member. Valid until that guild's member list changes.
    const M_MemberInGuild* GetMemberById(std::int64_t playerId) const;

    /// Sets every member's three office flags from master, vice and lead.
    void applyOffices();
    bool isOfficer(std::int64_t playerId) const;
};
