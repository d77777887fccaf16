#pragma once
// The requests of the extension "arena" (38000 to 38006), each a parameter object with its
// "cmdid", logged and sent through ServerRequests. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"

class ArenaSendUtil {
public:
    static constexpr const char* kExtension = "arena";

    /// 38000: the season, the player's own record, the rank list and the defence team.
    static void RequestLoadSceneArena();
    /// 38001: the offered opponents.
    static void GetListFightingArena();
    /// 38002: new opponents; answered like 38001.
    static void RefreshListFightingArena();
    /// 38003: buys `count` tickets ("count" Short).
    static void BuyTicketArena(std::int16_t count);
    /// 38004: the attack on the opponent `uid`; the skill list only when it has an entry.
    static void FightingArena(const TeamArray& team, const std::vector<std::string>& skills,
                              std::int64_t uid);
    /// 38005: the saved defence team and the heroes that may be placed.
    static void LoadSceneFormation();
    /// 38006: the player's recent arena battles.
    static void GetListRecords();
};
