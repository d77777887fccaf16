#pragma once
// Replies of the extension "arena" (38000 to 38006). Each handler logs the reply's dump, then
// reads its 16-bit "ec": a non-zero code becomes the error toast and the reply is otherwise
// ignored. A parsed reply goes to the arena screen when it exists (hidden or not); 38000
// stores the free attacks in any case. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "modes/M_RankL.h"
#include "modes/arena/M_ArenaRecord.h"

namespace engine {
class ParamObject;
}
class M_Character;

/// The 38000 answer, parsed.
struct ArenaSceneData {
    M_RankL myRank;
    std::vector<M_RankL> rankList;
    std::vector<std::shared_ptr<M_Character>> team;
    std::int32_t timeLeft = 0;
    std::int16_t free = 0;
};

/// The 38005 answer, parsed.
struct ArenaFormationData {
    std::vector<std::shared_ptr<M_Character>> heroes;
    std::vector<std::string> team;
};

class ArenaHandle {
public:
    static void registerHandler();
    static void onMessage(const engine::ParamObject& params);

    static void handleLoadSceneArena(const engine::ParamObject& params);
    /// 38001 and 38002.
    static void handleGetListFightingArena(const engine::ParamObject& params);
    static void handleBuyTicketArena(const engine::ParamObject& params);
    /// Hides the loading overlay first, even for an error code.
    static void handleFightingArena(const engine::ParamObject& params);
    static void handleLoadSceneBattleSetup(const engine::ParamObject& params);
    static void handleGetListRecordArena(const engine::ParamObject& params);

    /// A rank record in the arena's wire form ("uid", "aid", "name", "level", "rank",
    /// "power", "point" Int, "frame").
    static M_RankL rankFrom(const engine::ParamObject& entry);
    static std::vector<M_RankL> rankListFrom(const engine::ParamObject& params, const char* key);
    static ArenaSceneData parseScene(const engine::ParamObject& params);
    static ArenaFormationData parseFormation(const engine::ParamObject& params);
    /// The records of "list", last entry of the answer first.
    static std::vector<M_ArenaRecord> parseRecords(const engine::ParamObject& params);
};
