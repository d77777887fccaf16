#pragma once
// Replies of the extension "mission": the board (29001) and the mission start (29006). The
// board's error code is only logged (the shown offer stays); the start's is shown, and a
// refused start also closes the versus intro. Main thread only.

#include <vector>

#include "modes/M_Mission.h"

namespace engine {
class ParamObject;
}

class MissionHandle {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& params);

    static void handleListMission(const engine::ParamObject& params);
    static void handleDoMission(const engine::ParamObject& params);

    /// One offered mission of the board's "list".
    static M_Mission readMission(const engine::ParamObject& entry);
};
