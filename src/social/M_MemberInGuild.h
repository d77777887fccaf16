#pragma once
// One member of a guild, or one applicant, as the guild replies give them.

#include <cstdint>
#include <string>

struct M_MemberInGuild {
    std::int64_t id = 0;
    std::string avarId;
    std::string name;
    /// 0 male, 1 female; other values show no sex icon.
    std::int16_t sex = 0;
    /// Seconds since the member was last online; -1 while online.
    std::int32_t time = 0;
    /// Weekly and total activity points; no reply fills them.
    std::int64_t pointWeek = 0;
    std::int64_t pointAll = 0;
    bool isMaster = false;
    bool isViceroy = false;
    bool isLeader = false;
    std::int64_t power = 0;
    std::int32_t frame = 0;
    std::int32_t level = 0;
};
