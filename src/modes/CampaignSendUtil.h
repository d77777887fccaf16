#pragma once
// Requests of the extension "campaign", one static method a command. Sent through
// ServerRequests (the connection's sending rule applies).

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"

class CampaignSendUtil {
public:
    static void RequetsGetCurrentStation();  // campaign 22001: the player's chapter and station
    /// 22000: the fight of a station; "ist" only for the tutorial's fight.
    static void RequetsPlayInCampaign(std::int32_t area, std::int32_t station,
                                      const TeamArray& team, const std::vector<std::string>& skills,
                                      bool isTut);
    static void GetListRewardCampaign();  // campaign 22005: the star shop's offers
    /// 22006: redeems the star-shop offer at that position.
    static void BuyItemCampaign(std::uint8_t position);
};
