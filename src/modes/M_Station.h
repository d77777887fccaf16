#pragma once
// One campaign station: enemy team, idle loot, completion rewards by stars, win conditions.

#include <string>
#include <utility>
#include <vector>

#include "data/M_Character.h"
#include "data/M_ItemRes.h"
#include "data/OrderedDict.h"

struct M_CompleteCP {
    int star = -1;                                  // -1 until read
    OrderedDict<std::string, M_ItemRes> lstReward;  // reward id → reward
};

struct M_Station {
    int idStation = -1;  // position in its area, -1 until read
    std::string name;
    int number = 0;
    bool bossMode = false;
    std::string terrain;  // map-bonus id
    std::string imgBG;    // "Sprites/Campaign/BG_Play/" + imgBG
    std::vector<M_Character> enemyTeam;
    std::vector<std::pair<std::string, M_ItemRes>> AFKloot;  // ids may repeat
    OrderedDict<int, M_CompleteCP> lstComplete;              // star count → rewards
    std::vector<std::string> lstConditions;
    int star = 0;  // the player's progress, from the server
};
