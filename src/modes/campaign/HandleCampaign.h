#pragma once
// Answers of the extension "campaign" (22000 to 22006). Every error code gets the code toast;
// a refused fight also closes the versus intro. The map is called through its instance
// whether it is shown or not. Main thread only.

#include <vector>

#include "modes/M_ItemStoreCampaign.h"

namespace engine {
class ParamObject;
}

class HandleCampaign {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& params);

    static void handlePlayInCampaign(const engine::ParamObject& params);         // 22000
    static void handleGetCurrentStation(const engine::ParamObject& params);      // 22001
    static void handleNextChapter(const engine::ParamObject& params);            // 22002
    static void handleGetListRewardCampaign(const engine::ParamObject& params);  // 22005
    static void handleBuyItemCampaign(const engine::ParamObject& params);        // 22006

    /// The star shop's offers of a 22005 answer, in array order; none without "slot".
    static std::vector<M_ItemStoreCampaign> readStoreOffers(const engine::ParamObject& params);
};
