#pragma once
// Replies of the extension "adventure": the idle-loot state (26004) fills the idle-loot box of
// every active host, the claim (26000) plays the loot fly-out where loot was pending, the fast
// reward offer (26003) and claim (26002) reach the fast-reward popups, and 26001 is read and
// left. Each reads the short "ec" first: a non-zero code is logged and toasted (after the
// screen action of 26004 and 26002). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/RewardConditions.h"
#include "data/M_ItemRes.h"

namespace engine {
class ParamObject;
}

class HandleAdventure {
public:
    /// What the campaign map's static node offers the handler; the map fills it while it lives
    /// and empties it when it goes. An empty hook counts as an inactive map.
    struct CampaignHost {
        std::function<bool()> isActive;
        std::function<void(std::int32_t time, std::int32_t area, std::int32_t station,
                           const std::vector<M_ItemRes>& loot, std::int32_t time_max)>
            openAkfbox;
        std::function<void()> HandleAfk;
        std::function<bool()> isAnim;
        std::function<void(bool)> setAnim;
        std::function<void()> playBezier;
        std::function<void(const engine::ParamObject&)> SetDataFastReward;
    };
    static CampaignHost campaign;

    static void registerHandler();
    static void onMessage(const engine::ParamObject& params);

    /// 26004: the pending loot goes to both hosts' boxes, where each host is active.
    static void handleAfkTime(const engine::ParamObject& params);
    /// 26000: the fly-out of each host that had loot pending; no cache changes here.
    static void handleGetAfkTime(const engine::ParamObject& params);
    /// 26001: nothing to show.
    static void handleAdventureInfo(const engine::ParamObject& params);
    /// 26003: the offer fills the fast-reward popup of each active host.
    static void handleFastRewardInfo(const engine::ParamObject& params);
    /// 26002: the use button is enabled again; on success the rewards of "list" are shown
    /// (and added to the caches) when there are any, then the offer is asked again.
    static void handleGetFastReward(const engine::ParamObject& params);

    /// The {"id", "amount"} entries of "list"; an entry without an amount counts 1, one
    /// without an id is left out (logged), and a missing list gives none (logged).
    static std::vector<M_ItemRes> readRewards(const engine::ParamObject& params);
    /// The fast reward's display objects by kind: currencies, resources, special items and
    /// fragments as id and amount, heroes from their configuration, equipment with its star,
    /// level and hash; other kinds (gems among them) are left out.
    static RewardConditions::RewardList readFastRewards(const engine::ParamObject& params);
    /// Whether the campaign map is shown (its hooks are set and it says so).
    static bool campaignActive();
};
