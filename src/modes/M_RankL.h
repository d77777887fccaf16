#pragma once
// One player or one alliance of a ranking (arena, dark gate).

#include <cstdint>
#include <string>

namespace engine {
class ParamObject;
}

struct M_RankL {
    /// 0 a player, 1 an alliance.
    std::int32_t type = 0;
    std::string name;
    std::int32_t power = 0;
    std::int64_t point = 0;
    std::int32_t level = 0;
    /// A player's avatar id; an alliance's emblem (pattern id + "_" + symbol id).
    std::string aId;
    std::int32_t frameId = 0;
    std::string alId;
    /// -1 unranked in the arena.
    std::int32_t rank = 0;
    std::int64_t uid = 0;
    /// False for a record built from a missing entry; its row hides itself.
    bool isEx = true;

    M_RankL() = default;
    explicit M_RankL(bool exists) : isEx(exists) {}
    /// A ranking entry ("aid", "level", "name", "power", "point" Long and, for a player only,
    /// "avatar_frame"); a missing object gives isEx false and nothing else set. Throws
    /// engine::ParamReadError for a key of another kind.
    M_RankL(const engine::ParamObject* params, std::int32_t rankType, std::int32_t rankNumber);
};
