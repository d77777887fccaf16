#pragma once
// One guild gift box of the gift list reply.

#include <cstdint>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"

struct M_GiftGuildBox {
    std::string id;
    /// The term "gGift_name_" + id.
    std::string name;
    /// The gift level that unlocked the box (type "2").
    std::int32_t level = 0;
    /// Seconds left to open the box; 0 or less is expired.
    std::int32_t time = 0;
    /// The box's own key in requests and badges.
    std::string hash;
    std::string desc;
    std::string condition;
    bool isClaim = false;
    /// Contents of an opened box.
    std::vector<M_ItemRes> listRewards;
    /// The reward marked for display; an empty record when none is.
    M_ItemRes itemDisplay;
    std::string from;
    std::string buy;
    /// "0" founding, "1" daily, "2" gift-level, "3" purchase gift.
    std::string type;
    /// 1 when the reply carried rewards (an opened box), else 0.
    std::int32_t priority = 0;
};
