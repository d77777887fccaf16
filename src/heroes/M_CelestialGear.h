#pragma once
// A celestial gear piece and a celestial tablet: records with no requests yet (the commands
// 27003 to 27006 are reserved for them).

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct M_CelestialGear {
    std::int16_t count = 0;
    std::string id;
    std::string name;
    std::string hash;
    std::int32_t star = 0;
    std::int32_t pos = 0;
    std::int32_t power = 0;
    std::vector<std::pair<std::int32_t, double>> attr;  // attribute id → value
};

struct M_Tablet {
    std::string id;
    std::string name;
    std::int16_t lv = 0;
    std::int64_t exp = 0;
    std::vector<std::pair<std::int32_t, double>> Attr;  // attribute id → value
    std::map<std::int32_t, std::int64_t> lvByExp;       // level → experience
};
