#pragma once
// Requests of the monster hunt's extension "hunt". Sent through ServerRequests. Main thread
// only.

#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"

class MonsterHuntSendUtil {
public:
    static constexpr const char* kExtension = "hunt";

    /// {"cmdid": 32000}; the client never sends it.
    static void RequestLoadSceneHunt();
    /// {"cmdid": 32002}: asks for the monsters and their rewards.
    static void RequestGetInfoHunt();
    /// 32004: the hunt fight with the team array and the chosen sage skills.
    static void RequestStartHunt(const TeamArray& team, const std::vector<std::string>& skills);
};
