#pragma once
// The fight requests of the dark gate ("dark_gate" 65004 / 65008) and the arena ("arena"
// 38004): each carries the team array and the chosen sage skills. Sent through ServerRequests.
// The tower's and the hunt's are in their own SendUtils, included here for the launcher.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"
#include "modes/TowerOfTimeSendUtil.h"
#include "modes/hunt/MonsterHuntSendUtil.h"
#include "shell/C_Enum.h"

class DarkGateSendUtil {
public:
    /// 65004 for the dark realm, 65008 for the endless night; any other event is logged and
    /// nothing is sent.
    static void Challenge(C_Enum::ID_DarkGate idAc, const TeamArray& team,
                          const std::vector<std::string>& skills);
};

class ArenaSendUtil {
public:
    /// The attack on the arena opponent `uid`.
    static void FightingArena(const TeamArray& team, const std::vector<std::string>& skills,
                              std::int64_t uid);
};
