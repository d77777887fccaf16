#pragma once
// One 25011 settings request as sent, kept until its reply: a success writes it into the
// current guild record. The administration dialog sends the guild's settings as they stand
// with one of them changed; the update dialog sends its choices. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "social/M_Guild.h"
#include "social/RequirementGuild.h"

struct GuildSettingsRequest {
    std::string pattern, symbol, desc, verif, power, language;
    /// The requirement row's point, the value the record keeps.
    std::int64_t reqPow = 0;
    /// Only the administration dialog's notice edit changes the record's notice.
    bool setsNotice = false;

    /// The guild's settings as they stand; `power` is the id of the row whose point is the
    /// guild's `reqPow` (the first row when none matches).
    static GuildSettingsRequest fromGuild(const M_Guild& guild, const std::vector<Power>& rows);
    /// Sends 25011 and keeps the request on the guild screen for its reply.
    void send() const;
    /// Writes the sent settings into the record.
    void applyTo(M_Guild& guild) const;
};
