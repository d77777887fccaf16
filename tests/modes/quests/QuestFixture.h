#pragma once
// The quest fixture: definition tables written and loaded through the loaders, the quest
// handler and templates registered, the cell templates, and helpers for the replies.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "data/TableFixture.h"
#include "heroes/HeroFixture.h"
#include "modes/QuestUI.h"
#include "modes/quests/QuestHandle.h"
#include "platform/core/Templates.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"

namespace quest_fixture {

using hero_fixture::reply;

/// Daily: d1 (5, "tower"), d2 (3), d3 (3, "enhance"); weekly: w1 (20); all-time: all5 (text
/// only), a2 (three steps 1, 3, 5, each its own reward), a3 (one unique step). Daily chests c20
/// (20 points; money, a gem and a hero) and c50; a weekly chest wc.
constexpr const char* kQuests = R"({
 "daily": [
  {"id": "d1", "status": 1, "keyword": "tower", "display": ["5"], "condition": [5],
   "reward": [[{"id": "MON1001", "amount": 10}]]},
  {"id": "d2", "status": 1, "keyword": "hero", "display": ["3"], "condition": [3],
   "reward": [[{"id": "MON1000", "amount": 20}]]},
  {"id": "d3", "status": 1, "keyword": "enhance", "display": ["3"], "condition": [3],
   "reward": [[{"id": "MON1000", "amount": 30}]]}],
 "weekly": [
  {"id": "w1", "status": 1, "keyword": "arena", "display": ["20"], "condition": [20],
   "reward": [[{"id": "MON1001", "amount": 40}]]}],
 "allTime": [
  {"id": "all5", "status": 1, "keyword": "", "display": ["Reach level 10"], "condition": [10],
   "reward": [[{"id": "MON1000", "amount": 5}]]},
  {"id": "a2", "status": 1, "keyword": "", "unique_quest": false, "display": ["1", "3", "5"],
   "condition": [1, 3, 5], "reward": [[{"id": "MON1000", "amount": 1}],
   [{"id": "MON1000", "amount": 3}, {"id": "GEM1", "amount": 1}], [{"id": "MON1000", "amount": 5}]]},
  {"id": "a3", "status": 1, "keyword": "", "display": ["1"], "condition": [1],
   "reward": [[{"id": "MON1001", "amount": 7}]]}]})";

constexpr const char* kChests = R"({
 "daily": [
  {"id": "c20", "point": 20, "reward": [{"id": "MON1001", "amount": 5}, {"id": "GEM1", "amount": 1},
                                        {"id": "T1001", "amount": 1}]},
  {"id": "c50", "point": 50, "reward": [{"id": "MON1000", "amount": 9}]}],
 "weekly": [{"id": "wc", "point": 30, "reward": [{"id": "MON1001", "amount": 2}]}],
 "allTime": []})";

class QuestTest : public hero_fixture::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        tables.write("CFG_Quest/Quest", kQuests);
        tables.write("CFG_Quest/QuestChest", kChests);
        std::ifstream tree(testing_support::TableFixture::shippedContent() /
                           "Text/CFG_ConfigJSon/noti-tree.json");
        tables.write("CFG_ConfigJSon/noti-tree",
                     std::string(std::istreambuf_iterator<char>(tree), {}));
        badges->JsonData();
        addHeroKind("T1001", 1, 6);
        manager->loadConfigQuest();
        manager->loadConfigQuestChest();
        registerCellTemplates();
        QuestUI::registerTemplates();
        QuestHandle::registerHandler();
    }

    static void receive(const std::string& json) { QuestHandle::onMessage(reply(json)); }
    /// A 34000 reply from the "table" entries given.
    static void receiveTables(const std::string& entries) {
        receive(R"({"cmdid": 34000, "ec:short": 0, "table": [)" + entries + "]}");
    }
    static int rewardPopups() {
        std::vector<RewardConditions*> all;
        engine::findObjectsOfType(all, true);
        return static_cast<int>(all.size());
    }
    /// The records the newest reward popup lists.
    static RewardConditions* newestPopup() {
        std::vector<RewardConditions*> all;
        engine::findObjectsOfType(all, true);
        return all.empty() ? nullptr : all.back();
    }
    bool lit(const std::string& id) const { return badges->isLit(id); }
    std::shared_ptr<M_Quest> quest(int kind, const std::string& id) const {
        for (const auto& entry : *manager->dictQuest.find(kind))
            if (entry->id == id) return entry;
        return nullptr;
    }
    std::shared_ptr<M_ChestQuest> chest(int kind, const std::string& name) const {
        for (const auto& entry : *manager->dictQuestChest.find(kind))
            if (entry->name == name) return entry;
        return nullptr;
    }

    testing_support::TableFixture tables;
};

}  // namespace quest_fixture
