#pragma once
// Requests of the tower's extension "tower". The fight request is sent with the other modes'
// fight requests (modes/common/FightSendUtils.cpp).

#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"

class TowerOfTimeSendUtil {
public:
    static constexpr const char* kExtension = "tower";

    /// {"cmdid": 33000}: asks for the tower screen's data again.
    static void SendLoadScene();
    /// 33002: the tower fight with the team array and the chosen sage skills.
    static void SendRequestDoTower(const TeamArray& team, const std::vector<std::string>& skills);
};
