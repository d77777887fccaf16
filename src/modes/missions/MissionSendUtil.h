#pragma once
// Requests of the mission board's extension "mission". Sent through ServerRequests. Main
// thread only.

#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"

class MissionSendUtil {
public:
    static constexpr const char* kExtension = "mission";

    /// {"cmdid": 29001}: asks for the mission board (the offer) again.
    static void RequestGetInfoBoard();
    /// 29004: takes the mission `hash` for the fight through the battle setup.
    static void RequestReceviceMission(const std::string& hash);
    /// 29006: starts the mission `hash` as a puzzle (the accept button).
    static void RequestDoMission(const std::string& hash);
    /// 29006: the fight of the mission `hash` with the team and the chosen sage skills.
    static void RequestDoMission(const std::string& hash, const TeamArray& team,
                                 const std::vector<std::string>& skills);
};
