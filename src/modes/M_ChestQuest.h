#pragma once
// A point chest of the daily or weekly quests.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_ChestQuest {
    std::string name;  // the chest's id
    int point = 0;
    std::vector<M_ItemRes> rewards;
    bool isOpen = false;
    bool isComplete = false;
};
