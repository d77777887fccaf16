#pragma once
// Requests of the extension "guild" (25000 to 25016), one static method a command, each sent
// through ServerRequests (dropped while the client is not connected and logged in).

#include <cstdint>
#include <string>

class GuildSendUtil {
public:
    /// 25000 {"id" text}: the search text, empty for the default list.
    static void GetListGuild(const std::string& id);
    /// 25001: the gift list.
    static void RequestListGuildGift();
    /// 25002: all texts.
    static void RequestCreateGuild(const std::string& gPattern, const std::string& gSymbol,
                                   const std::string& name, const std::string& desc,
                                   const std::string& verif, const std::string& power,
                                   const std::string& language);
    /// 25003 {"id" long}: another guild's details.
    static void GetGuildInfo(std::int64_t id);
    /// 25004 {"id" long}: 0 leaves the own guild, a member's id removes that member.
    static void RequestLeaveGuild(std::int64_t id);
    /// 25005: the guild log.
    static void GetGuildLog();
    /// 25006: the daily check-in.
    static void RequestCheckInGuild();
    /// 25007 {"id" long}: asks to join that guild.
    static void RequestJoinGuild(std::int64_t id);
    /// 25008 {"id" long, "choice" bool, "all" bool}: accepts (true) or refuses an applicant.
    static void RequestAccpetUsers(std::int64_t uid, bool choice, bool all);
    /// 25010: the player's guild state.
    static void GoToGuild();
    /// 25011: all texts.
    static void RequestSettingGuild(const std::string& gPattern, const std::string& gSymbol,
                                    const std::string& desc, const std::string& verif,
                                    const std::string& power, const std::string& language);
    /// 25012 {"hash" text}: opens a gift.
    static void RequestClaimGiftGuild(const std::string& hash);
    /// 25012 without keys; its reply is handled as a gift claim.
    static void RequestListCelestial();
    /// 25013 {"hash" text}.
    static void RequestRemoveGift(const std::string& hash);
    /// 25014: the applications.
    static void RequestListAppli();
    /// 25015 {"id" text: the office 4, 5 or 6, "param" long: the new holder or 0, "current"
    /// long: the holder now or 0}.
    static void RequestChangeOfficeGuild(const std::string& id, std::int64_t param,
                                         std::int64_t current);
    /// 25016: removes every opened gift.
    static void RemoveAllGift();
};
