#pragma once
// A point chest of the daily or weekly quests. Its badge id is the quest type's badge prefix
// + "#" + `name`, and `name` is the id sent when it is opened.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_ChestQuest {
    int point = 0;     // quest points needed to open it
    std::string name;  // the chest's id
    std::vector<M_ItemRes> rewards;
    bool isOpen = false;      // opened (claimed)
    bool isComplete = false;  // not used
};
