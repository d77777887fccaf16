#pragma once
// A skill of a hero or monster kind, from the configuration.

#include <cstdint>
#include <string>
#include <vector>

struct M_Skill {
    std::string sName;
    std::int32_t sLevel = 1;
    std::string sId;
    /// Terms of the description lines: sId + "_desc_" + line number from 0.
    std::vector<std::string> sDesc;
};
