#pragma once
// An honour level with its rewards and benefits.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_Honor {
    int id = 0;
    std::string name;
    std::vector<M_ItemRes> reward;
    std::vector<M_ItemRes> benefit;
    int status = 0;
};
