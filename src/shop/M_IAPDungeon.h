#pragma once
// The state of one prestige pass, one seven-day hero pack or the welcome check-in: the
// server's answer fills the scalars and the four per-tier flag lists, the pass configuration
// the cost, the tiers (ascending by point) and the ids to highlight. Flag list i belongs to
// tier i of listAchievment.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"

/// One tier: the points that open it, its free and its premium rewards.
struct M_Achievment {
    std::int32_t point = 0;
    std::vector<M_ItemRes> listFree;
    std::vector<M_ItemRes> listPredium;
};

struct M_IAPDungeon {
    using M_Achievment = ::M_Achievment;

    std::string IDTab;                            // "tab43" .. "tab45", "welcome" or a pack id
    std::string idPacket;                         // the pass's product id
    std::int32_t TimeReset = 0;                   // seconds until the pass resets
    std::int32_t TimeDissaptimeStampDispear = 0;  // seconds until the offer ends
    double cost = 0;
    std::int32_t Point = 0;
    std::int32_t Time_Server = 0;  // not used
    bool isSale = false;
    std::vector<bool> rewardFreeUnlock;
    std::vector<bool> rewardPrediumUnlock;
    std::vector<bool> rewardFreeRecived;
    std::vector<bool> rewardPrediumRecived;
    bool isUnlockPredium = false;
    std::vector<std::string> listSpecialItem;
    std::vector<M_Achievment> listAchievment;
};

namespace pass_flags {

/// Flag i of a per-tier list, false past its end (the server's lists may be shorter than the
/// tiers).
inline bool flagAt(const std::vector<bool>& flags, std::size_t i) {
    return i < flags.size() && flags[i];
}

/// Sets flag i when the list has one.
inline void setFlag(std::vector<bool>& flags, std::size_t i) {
    if (i < flags.size()) flags[i] = true;
}

}  // namespace pass_flags
