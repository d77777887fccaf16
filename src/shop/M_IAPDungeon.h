#pragma once
// A pass or seven-day pack: tiers of free and premium rewards by points.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_Achievment {
    int point = 0;
    std::vector<M_ItemRes> listFree;
    std::vector<M_ItemRes> listPredium;
};

struct M_IAPDungeon {
    std::string IDTab;
    double cost = 0;
    std::vector<M_Achievment> listAchievment;
    std::vector<std::string> listSpecialItem;
    std::string idPacket;
    long long TimeReset = 0;
    int Point = 0;
};
