#pragma once
// Requests of the quest extension.

#include <string>

class QuestSendUtil {
public:
    /// "quest" {"cmdid": 34003, "id"}: one step of a quest done on the client (a page opened).
    static void AddProgressQuest(const std::string& stepId);
};
