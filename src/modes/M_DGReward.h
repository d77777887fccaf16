#pragma once
// The rewards of one dark-gate mode: per challenge, and by rank solo and per alliance.

#include <vector>

#include "data/M_ItemRes.h"

struct M_DGItem {
    int rank = 0;
    std::vector<M_ItemRes> rewards;
    int type = 0;  // 0 solo, 1 alliance
};

struct M_DGReward {
    std::vector<M_ItemRes> challenge;
    std::vector<M_DGItem> solo;
    std::vector<M_DGItem> alliance;
};
