#pragma once
// A gem kind from the configuration (GameManager::stoneDics): its type and its attributes
// at each level.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "heroes/M_Attribute.h"

struct M_Ngoc {
    std::string id;
    std::string name;
    std::int32_t type = 0;  // gem type
    std::int32_t count = 1;
    std::map<std::int32_t, std::vector<M_Attribute>> attrByLv;  // level → attributes
};
