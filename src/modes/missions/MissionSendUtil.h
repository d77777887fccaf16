#pragma once
// Requests of the mission board's extension "mission".

#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"

class MissionSendUtil {
public:
    static constexpr const char* kExtension = "mission";

    /// {"cmdid": 29001}: asks for the mission board (the offer) again.
    static void RequestGetInfoBoard();
    /// 29006: the fight of the mission `hash` with the team and the chosen sage skills.
    static void RequestDoMission(const std::string& hash, const TeamArray& team,
                                 const std::vector<std::string>& skills);
};
