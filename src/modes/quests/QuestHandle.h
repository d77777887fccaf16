#pragma once
// Replies of the quest extension "quest" (34000..34002; a 34003 reply is ignored). Each
// reads its 16-bit "ec" first: a non-zero code is the error toast and nothing changes (2900 on
// a quest claim is dropped silently). The parsed results go to QuestUI::instance when the
// screen exists. Main thread only.

#include "battle/RewardConditions.h"
#include "modes/quests/M_TableQuest.h"

namespace engine {
class ParamObject;
}

class QuestHandle {
public:
    /// The server's code for a claim it drops without a word.
    static constexpr std::int16_t kSilentClaimError = 2900;

    static void onMessage(const engine::ParamObject& params);
    static void handleGetALlQuest(const engine::ParamObject& params);
    static void handleGetRewardQuest(const engine::ParamObject& params);
    static void handleGetRewardChest(const engine::ParamObject& params);

    /// The tables of a successful 34000 reply.
    static QuestTables parseTables(const engine::ParamObject& params);
    /// The things won of a 34001 reply's "reward": money, special items and fragments as
    /// id-and-amount, equipment and gems as owned records; other kinds left out.
    static RewardConditions::RewardList parseRewards(const engine::ParamObject& params);

    static void registerHandler();
};
