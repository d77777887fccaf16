#pragma once
// Requests of the extension "dark_gate". Most operations exist once per event kind: the dark
// realm takes the first command number of its pair, the endless night the second; a request
// for no event is logged and not sent. Sent through ServerRequests. Main thread only.

#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"
#include "shell/C_Enum.h"

class DarkGateSendUtil {
public:
    static constexpr const char* kExtension = "dark_gate";

    /// 65000: the list of events.
    static void GetInfoTimeEvents();
    /// 65002 / 65006: the event's attempts.
    static void GetInfoTimeEvent(C_Enum::ID_DarkGate idAc);
    /// 65003 / 65007: the solo and alliance rankings.
    static void GetRanks(C_Enum::ID_DarkGate idAc);
    /// 65005 / 65009: the player's own solo and alliance entries.
    static void GetRank(C_Enum::ID_DarkGate idAc);
    /// 65010 / 65011: the player's attempt history.
    static void GetLogs(C_Enum::ID_DarkGate idAc);
    /// 65004 / 65008: the fight, with the team and, when any, the chosen sage skills.
    static void Challenge(C_Enum::ID_DarkGate idAc, const TeamArray& arrTeam,
                          const std::vector<std::string>& listSageSkill);
};
