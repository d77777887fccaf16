#pragma once
// Requests of the quest extension "quest". Each is dropped unless connected and logged in;
// the answers come through QuestHandle.

#include <string>

class QuestSendUtil {
public:
    /// 34000: the daily, weekly and all-time tables.
    static void RequestGetAllQuest();
    /// 34001 {"id"}: claims a quest's reward (its current step).
    static void RequestGetRewardQuest(const std::string& questId);
    /// 34002 {"id"}: claims a point chest by name.
    static void RequestGetRewardChest(const std::string& chestName);
    /// 34003 {"id"}: one step of a quest done on the client (a page opened); no answer comes.
    static void AddProgressQuest(const std::string& stepId);
};
