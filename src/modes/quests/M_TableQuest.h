#pragma once
// The server's state of one quest kind (daily 0, weekly 1, all-time 2), as the 34000 reply
// gives it, and of one quest in it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/M_ChestQuest.h"

struct M_QuestInComplete {
    std::string idQuest;
    /// Steps claimed, which is also the index of the step in progress.
    std::int32_t idxDisplay = 0;
    std::int32_t count = 0;
};

struct M_TableQuest {
    std::int32_t typeQuest = 0;
    std::vector<std::string> chestComplete;
    /// Seconds left in the period; -1 until a reply sets it.
    std::int32_t timeRefresh = -1;
    /// Daily and weekly quests whose reward is claimed.
    std::vector<std::string> lstComplete;
    std::vector<M_QuestInComplete> lstInComplete;
    std::int32_t currPoint = 0;
    /// The kind's chest definitions: the shared objects of the chest table.
    std::vector<std::shared_ptr<M_ChestQuest>> lstChest;

    bool CheckCompleted(const M_QuestInComplete&) const { return false; }
};

/// Quest kind to its table.
using QuestTables = std::map<std::int32_t, M_TableQuest>;
