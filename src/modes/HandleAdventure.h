#pragma once
// Replies of the extension "adventure" that the fast reward needs: the offer (26003) and the
// claim (26002). Each reads the short "ec" first; a non-zero code goes to the error notice.
// Main thread only.

#include <vector>

#include "data/M_ItemRes.h"

namespace engine {
class ParamObject;
}

class HandleAdventure {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& params);

    /// 26003: the offer fills the home header's popup while the header is shown.
    static void handleFastRewardInfo(const engine::ParamObject& params);
    /// 26002: the use button is enabled again; on success the rewards of "list" are shown
    /// (and added to the caches) when there are any, then the offer is asked again.
    static void handleGetFastReward(const engine::ParamObject& params);

    /// The {"id", "amount"} entries of "list"; an entry without an amount counts 1, one
    /// without an id is left out (logged), and a missing list gives none (logged).
    static std::vector<M_ItemRes> readRewards(const engine::ParamObject& params);
};
