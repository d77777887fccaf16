#pragma once
// Requests of the extension "guild" that the player-profile popup sends; through
// ServerRequests (the connection's rule).

#include <cstdint>

class GuildSendUtil {
public:
    /// 25004 {"id" long}: 0 leaves the own guild, a member's id removes that member.
    static void RequestLeaveGuild(std::int64_t id);
};
