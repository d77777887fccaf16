#pragma once
// One of the player's characters, as the server-list reply names it.

#include <cstdint>
#include <string>

struct M_ServerInGame {
    std::string username;
    /// Hero id of the character's avatar; empty for a server without a character.
    std::string avatarId;
    std::int32_t level = 0;
    /// The server's number (S1 is 1).
    std::int32_t serverID = 0;
    std::int32_t frame = 0;
};
