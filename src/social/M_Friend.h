#pragma once
// Another player as the friend replies and the other-player reply describe them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/M_Character.h"

struct M_Friend {
    std::int64_t uid = 0;
    std::string name;
    std::int32_t sid = 0;
    std::int32_t level = 0;
    std::int32_t power = 0;
    /// Campaign progress: zero-based chapter and station joined by "," ("2,7").
    std::string campaign;
    /// 0 male, 1 female, anything else shows no gender icon.
    std::int32_t gender = 0;
    bool receive = false;
    bool send = false;
    std::string avaid;
    /// Last-active time in Unix seconds (UTC); 0 while online.
    std::int32_t time = 0;
    std::int32_t frame = 0;
    std::string guildName;
    std::string guildAvar;
    std::string status;
    bool isFriend = true;
    /// Sort key: 0 while online, else 1.
    std::int32_t priority = 0;
    std::vector<std::shared_ptr<M_Character>> lstCharacter;
};
