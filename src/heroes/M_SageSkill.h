#pragma once
// One skill of the sage skill tree: its column, kind, prerequisites and per-level parameter.

#include <map>
#include <string>
#include <vector>

#include "shell/C_Enum.h"

struct M_SageSkill {
    struct M_Dependent {
        std::string skill;  // the skill that must be learnt first
        int level = 0;      // the level it needs
        bool isLock = false;
    };

    std::string id;
    int column = 0;
    C_Enum::SageType type = C_Enum::SageType::Passive;
    int status = 0;
    std::vector<std::string> tag;
    int msps = 0;
    std::vector<M_Dependent> dependent;
    std::string name;
    std::map<int, std::string> desc;  // level 1..n → line (empty until the skill screen fills it)
    std::string paramsName;
    std::vector<float> paramsLevel;
    int skilllevel = 0;
    float levelParam = 0;
    int FLevel = 0;
};
