#pragma once
// Milestones: areas of stages of challenges; names are terms built from positions.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "data/OrderedDict.h"
#include "modes/milestones/M_UserMilestone.h"

struct M_WoLChallenges {
    std::string desc;
    int condition = 0;
    M_ItemRes reward1;
    M_ItemRes reward2;
};

struct M_WoLProgression {
    int stage = 0;
    std::string name;
    std::vector<M_WoLChallenges> listChallenges;
};

struct M_WoL {
    int area = 0;
    std::string name;
    OrderedDict<int, M_WoLProgression> listWolProgress;  // stage → progression
    /// One player per stage, from the monument list answer.
    std::vector<M_UserMilestone> list_player;
};
