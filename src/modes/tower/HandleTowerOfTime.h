#pragma once
// Replies of the extension "tower" (33000 to 33002). Each logs its dump and reads its short
// "ec"; a non-zero code goes to the developer error log only, with the spinner hidden (it
// would stay up 20 s otherwise), and a refused fight (33002) also closes the versus intro.
// Replies go to the tower screen when it exists. Main thread only.

#include <vector>

#include "modes/tower/M_UserTower.h"

namespace engine {
class ParamObject;
}

class HandleTowerOfTime {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& params);

    /// 33000: the floor to fight now ("floor" short).
    static void handleGetLoadScene(const engine::ParamObject& params);
    /// 33001: the own record ("user_info") and the leaderboard ("list").
    static void handleGetRankTower(const engine::ParamObject& params);
    /// 33002: nothing beyond "ec"; the fight comes on the battle extension.
    static void handleDoTower(const engine::ParamObject& params);

    /// One leaderboard record; "floor" is read only when `withFloor`.
    static M_UserTower readUserTower(const engine::ParamObject& entry, bool withFloor);
};
