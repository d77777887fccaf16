#pragma once
// The fight requests of the tower ("tower" 33002) and the monster hunt ("hunt" 32004): each
// carries the team array and the chosen sage skills. Sent through ServerRequests. Main thread
// only. The arena's and the dark gate's are with their modes.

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
