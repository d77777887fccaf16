#pragma once
// Requests of the extension "campaign", one static method a command.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"

class CampaignSendUtil {
public:
    static constexpr const char* kExtension = "campaign";

    /// 22000: the fight of a station; "ist" only for the tutorial's fight.
    static void RequetsPlayInCampaign(std::int32_t area, std::int32_t station,
                                      const TeamArray& team, const std::vector<std::string>& skills,
                                      bool isTut);
    static void RequetsGetCurrentStation();  // 22001: the player's chapter, station and stars
    static void RequestNextChapter();        // 22002
    static void GetListRewardCampaign();     // 22005: the star total and the star shop
    static void BuyItemCampaign(std::uint8_t position);  // 22006: one star-shop offer
};
