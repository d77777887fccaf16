#pragma once
// The fight requests of the tower ("tower" 33002), the monster hunt ("hunt" 32004) and the
// arena ("arena" 38004): each carries the team array and the chosen sage skills. Sent through
// ServerRequests. Main thread only.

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

class ArenaSendUtil {
public:
    /// The attack on the arena opponent `uid`.
    static void FightingArena(const TeamArray& team, const std::vector<std::string>& skills,
                              std::int64_t uid);
};
