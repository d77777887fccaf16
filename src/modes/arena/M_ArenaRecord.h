#pragma once
// One of the player's recent arena battles (the 38006 answer).

#include <cstdint>
#include <string>

#include "modes/M_RankL.h"

struct M_ArenaRecord {
    /// The record and battle id; names the replay file looked for.
    std::string idRecord;
    /// True when the player won.
    bool isWin = false;
    /// Points won or lost, with the server's sign.
    std::int32_t point = 0;
    /// Seconds since the battle.
    std::int32_t time = 0;
    /// The other player: uid, aId, name, level, power and frameId filled.
    M_RankL userRank;
};
