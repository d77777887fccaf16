#pragma once
// Requests of the tower's extension "tower": the floor (33000), the leaderboard (33001) and
// the floor fight (33002). Sent through ServerRequests. Main thread only.

#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"

class TowerOfTimeSendUtil {
public:
    static constexpr const char* kExtension = "tower";

    /// {"cmdid": 33000}: asks for the tower screen's data again.
    static void SendLoadScene();
    /// {"cmdid": 33001}: asks for the leaderboard.
    static void SendGetRank();
    /// 33002: the tower fight with the team array and the chosen sage skills.
    static void SendRequestDoTower(const TeamArray& team, const std::vector<std::string>& skills);
};
