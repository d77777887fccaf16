#pragma once
// A quest: its steps' targets and rewards; progress fields belong to the quest screens.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_Quest {
    std::string id;
    int status = 0;
    std::string keyword;
    std::string rewardCondition;
    bool unique_quest = true;
    std::vector<std::string> display;
    std::vector<int> condition;
    std::vector<std::vector<M_ItemRes>> rewards;  // one list per step
    long long timeRefresh = 0;
    std::string description;  // "Quest_" + id + "_desc"
    bool isComplete = false;
    int countComplete = 0;
    int idxDisplay = 0;
};
