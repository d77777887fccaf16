#pragma once
// Replies of the extension "dark_gate". Both numbers of a kinded pair go to one method: the
// reply does not say which event it answers, the screen that asked knows. Each reply is
// logged, then its short "ec" read: a non-zero code is shown as the error toast and nothing
// else changes. Parsed replies go to the expedition and raid screens' instances; only the
// status push tests for its screens first. A refused challenge also closes the versus intro;
// an accepted one needs nothing here. Main thread only.

#include <cstdint>
#include <vector>

#include "modes/M_RankL.h"
#include "modes/M_TimeEvent.h"
#include "modes/dark_gate/M_History.h"

namespace engine {
class ParamObject;
}

class DarkGateHandle {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& params);

    /// 65000: the cards.
    static void handleGetInfoEvents(const engine::ParamObject& params);
    /// 65001: nothing before the expedition screen exists; a shown raid closes first.
    static void handleUpdateStatusEvent(const engine::ParamObject& params);
    /// 65002 / 65006: the raid's attempts.
    static void handleGetInfoEvent(const engine::ParamObject& params);
    /// 65003 / 65007: both rankings (rank i + 1 for element i) and the own entries.
    static void handleGetRanks(const engine::ParamObject& params);
    /// 65005 / 65009: the own entries.
    static void handleGetRank(const engine::ParamObject& params);
    /// 65010 / 65011: the attempt history in reply order.
    static void handleGetLogs(const engine::ParamObject& params);
    /// 65004 / 65008: only a refusal is acted on.
    static void handleChallenge(const engine::ParamObject& params);

    static std::vector<M_TimeEvent> readEvents(const engine::ParamObject& params);
    /// The own entry of `infoKey` with the rank under `rankKey`, when the reply has both.
    static M_RankL readOwnRank(const engine::ParamObject& params, const char* infoKey,
                               const char* rankKey, std::int32_t type);
    static std::vector<M_History> readLogs(const engine::ParamObject& params);
};
