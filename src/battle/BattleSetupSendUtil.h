#pragma once
// Requests of the battle setup: the setup data of a mode (16018) and a stored formation
// (16019) on the extension "hero", the offline fight against a friend's team (3201) on
// "social"; and the team array that every fight request carries. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/ParamArray.h"
#include "shell/C_Enum.h"

namespace engine {
class ParamObject;
}

/// One occupied formation slot: the hero's hash and the slot's position number.
struct TeamSlot {
    std::string hashH;
    std::int16_t position = 0;
    bool operator==(const TeamSlot&) const = default;
};
using TeamArray = std::vector<TeamSlot>;

class BattleSetupSendUtil {
public:
    /// The formation kind of the arena defence (16019 "type").
    static constexpr std::int32_t kArenaDefense =
        static_cast<std::int32_t>(C_Enum::ETeamType::ARENA_DEFENSE);

    /// 16018: the setup data of a mode ("type", the mode as decimal text), with the opponent's
    /// "uid" only when one is given.
    static void RequestLoadBattleSetupScene(const std::string& type,
                                            std::optional<std::int64_t> uid = std::nullopt);
    /// 16019: stores the formation of a mode.
    static void RequestUpdateTeam(std::int32_t type, const TeamArray& team);
    /// 3201: the offline fight against the team of the friend `uid`.
    static void BattlePVPOffline(const TeamArray& team, const std::vector<std::string>& skills,
                                 std::int64_t uid);

    /// The wire form of a team: {"hashH", "position"} per slot, in slot order.
    static engine::ParamArray teamArray(const TeamArray& team);
    /// "team", then the chosen sage skills: the tail of most fight requests.
    static void putTeamAndSkills(engine::ParamObject& params, const TeamArray& team,
                                 const std::vector<std::string>& skills);
    /// "sage_current_skill_list", left out when no skill is chosen.
    static void putSageSkills(engine::ParamObject& params, const std::vector<std::string>& skills);
};
