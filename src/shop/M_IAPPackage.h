#pragma once
// A real-money store package; the state fields come from the server.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_IAPPackage {
    std::string id;  // the store product id
    int maxBuy = 0;
    std::string Desc;
    float cost = 0;
    std::vector<M_ItemRes> listItem;
    bool exsist = false;
    int refresh = 0;
    bool canBuy = false;
    bool isSale = false;
    int freeType = 0;
};
