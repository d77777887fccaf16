#pragma once
// The fight requests of the tower ("tower" 33002), the monster hunt ("hunt" 32004) and the dark
// gate ("dark_gate" 65004 / 65008): each carries the team array and the chosen sage skills.
// Sent through ServerRequests. Main thread only. The arena's is in modes/arena/ArenaSendUtil.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"
#include "modes/TowerOfTimeSendUtil.h"
#include "shell/C_Enum.h"

class MonsterHuntSendUtil {
public:
    static void RequestStartHunt(const TeamArray& team, const std::vector<std::string>& skills);
};

class DarkGateSendUtil {
public:
    /// 65004 for the dark realm, 65008 for the endless night; any other event is logged and
    /// nothing is sent.
    static void Challenge(C_Enum::ID_DarkGate idAc, const TeamArray& team,
                          const std::vector<std::string>& skills);
};
