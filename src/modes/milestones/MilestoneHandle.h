#pragma once
// Replies of the extension "wol": the players of every stage (63000), one stage's challenges
// for this player (63001) and a collected reward (63002). A non-zero "ec" only shows the code
// toast; a reply that does not read is logged and dropped. Main thread only.

#include <memory>
#include <vector>

#include "data/M_ItemRes.h"
#include "modes/milestones/M_UserMilestone.h"

namespace engine {
class ParamObject;
}

class MilestoneHandle {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& params);

    static void handleGetWol(const engine::ParamObject& params);
    static void handleGetWolInfo(const engine::ParamObject& params);
    static void handleGetReward(const engine::ParamObject& params);

    /// One player entry of either list answer; `withChallenge` also reads "reward" and
    /// "status" (63001). "uid" and "level" are read as Long or Int (the level is a Long in
    /// 63000 and an Int in 63001); a missing "uid" counts as nobody.
    static M_UserMilestone readPlayer(const engine::ParamObject& entry, bool withChallenge);
    /// The rewards a milestone may pay, by the kind of the id: hero, equipment, money, special
    /// item and hero fragment; any other kind gives none.
    static bool isShownReward(const M_ItemRes& reward);
};
