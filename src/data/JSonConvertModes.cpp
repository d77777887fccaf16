// Loaders of the game-mode tables: missions, tower, monster hunt, win conditions, dark gate,
// arena and milestones.

#include <algorithm>

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"

using engine::ParamJsonObject;
using table_read::forEachRow;
using table_read::load;

namespace {

// The type is not in the rows: the caller passes it and it is stamped on each entry, so solo and
// alliance ranks stay distinguishable once they leave their lists.
std::vector<M_DGItem> readRankRewards(const ParamJsonObject& mode, std::string_view key, int type) {
    std::vector<M_DGItem> ranks;
    forEachRow(mode, key, [&](const ParamJsonObject& row) {
        ranks.push_back(M_DGItem{.rank = row.getInt("rank"),
                                 .rewards = table_read::readItemResList(row, "rewards"),
                                 .type = type});
    });
    return ranks;
}

// The number passed here is what marks the group, 0 for solo and 1 for alliance. Code that tests
// M_DGItem::type depends on this pairing.
M_DGReward readDarkGateMode(const ParamJsonObject& mode) {
    return M_DGReward{.challenge = table_read::readItemResList(mode, "challenge"),
                      .solo = readRankRewards(mode, "solo", 0),
                      .alliance = readRankRewards(mode, "alliance", 1)};
}

// Reads the rows in table order and then turns the list round, so the table's last row comes
// first. Rows A, B, C are returned as C, B, A; code that indexes the result must count from the
// table's end.
std::vector<M_IArenaReward> readArenaRewardsReversed(const ParamJsonObject& table,
                                                     std::string_view key) {
    std::vector<M_IArenaReward> rewards;
    forEachRow(table, key, [&](const ParamJsonObject& row) {
        rewards.push_back(M_IArenaReward{.top = row.getIntArray("top"),
                                         .range = row.getIntArray("range"),
                                         .rewards = table_read::readItemResList(row, "reward")});
    });
    std::reverse(rewards.begin(), rewards.end());
    return rewards;
}

// The reward is a single object under its key, not an array, hence readItemRes and not the list
// reader.
M_ItemRes readMilestoneReward(const ParamJsonObject& challenge, std::string_view key) {
    return table_read::readItemRes(challenge.getObject(key));
}

}  // namespace

OrderedDict<std::string, M_Mission> JSonConvert::GetMissionConfig() {
    // Lives outside the callback, so the method has a dictionary to return even when loadCatching
    // does not complete the read.
    OrderedDict<std::string, M_Mission> missions;
    table_read::loadCatching("CFG_Mission/MissionConfig", [&](const ParamJsonObject& table) {
        forEachRow(table, "listMission", [&](const ParamJsonObject& row) {
            // The star count is narrowed to eight bits, so table values must stay within 0 to 255;
            // 256 would be stored as 0.
            M_Mission mission{.id = row.getText("id"),
                              .star = static_cast<std::uint8_t>(row.getInt("star"))};
            // The key is copied because the mission itself is moved in the same call, and its id
            // would go with it.
            std::string id = mission.id;
            missions.add(std::move(id), std::move(mission));
        });
    });
    return missions;
}

// One entry per floor number, with its enemies, rewards and terrain. A floor may appear once,
// since add rejects a repeated key.
OrderedDict<std::int16_t, TowerFloor> JSonConvert::GetTowerConfig() {
    return load("CFG_TowerofTime/TowerConfig", [](const ParamJsonObject& table) {
        OrderedDict<std::int16_t, TowerFloor> floors;
        forEachRow(table, "list", [&](const ParamJsonObject& row) {
            // Floor numbers must fit 16 bits with sign, at most 32767; 40000 would turn into
            // -25536.
            const auto floor = static_cast<std::int16_t>(row.getInt("floor"));
            TowerFloor config;
            forEachRow(row, "enemy", [&](const ParamJsonObject& enemyRow) {
                // The enemy is filled directly in the floor's list, and the reference is used only
                // before the next one is added.
                M_Character& enemy = config.enemies.emplace_back();
                enemy.id = enemyRow.getText("id");
                enemy.star = enemyRow.getInt("star");
                enemy.kingdom = enemyRow.getText("kingdom");
                enemy.element = enemyRow.getText("element");
                enemy.level = enemyRow.getInt("level");
                // Power is read from the row, unlike in GetListHero, where it is calculated from
                // the stats.
                enemy.power = enemyRow.getInt("power");
                // The cast does no range check, so the numbers in the table have to match the
                // values of C_Enum::CharacterType.
                enemy.type = static_cast<C_Enum::CharacterType>(enemyRow.getInt("type"));
            });
            for (M_ItemRes& reward : table_read::readItemResList(row, "reward")) {
                // Rewards without a positive amount are dropped: amounts 5, 0, 3 leave two
                // rewards. Positions in config.rewards can therefore differ from those in the
                // table.
                if (reward.amount >= 1) config.rewards.push_back(std::move(reward));
            }
            config.terrain = row.getText("terrain");
            floors.add(floor, std::move(config));
        });
        return floors;
    });
}

// One price per row, in table order, so the index identifies the refresh step.
std::vector<int> JSonConvert::GetMonsterHuntRefresh() {
    return load("CFG_monsterHunt/RefreshHuntConfig", [](const ParamJsonObject& table) {
        std::vector<int> prices;
        forEachRow(table, "list", [&](const ParamJsonObject& row) {
            const engine::ParamJsonArray& cost = row.getArray("cost");
            // Skipping the row instead would shift the later prices to a lower index, so an empty
            // cost fails.
            if (cost.empty()) throw TableError({}, "refresh price without a cost entry");
            // Only the first cost entry counts, and only its amount is kept.
            prices.push_back(cost.getObject(0).getInt("amount"));
        });
        return prices;
    });
}

RecordDict<std::string, M_Condition> JSonConvert::GetDictCondition() {
    return load("CFG_Conditions/win-condition", [](const ParamJsonObject& table) {
        RecordDict<std::string, M_Condition> conditions;
        // The key is spelled "coditions" in the table and has to stay so here.
        forEachRow(table, "coditions", [&](const ParamJsonObject& row) {
            auto condition = std::make_shared<M_Condition>(
                M_Condition{.id = row.getText("id"), .desc = row.getText("desc")});
            conditions.add(condition->id, condition);
        });
        return conditions;
    });
}

// Both modes are required parts of the table and share one layout, so readDarkGateMode reads each.
// The second key is "endlessNights", in the plural, unlike the enumerator.
OrderedDict<DarkGateId, M_DGReward> JSonConvert::GetDGReward() {
    return load("CFG_DarkGate/dark-gate-rewards", [](const ParamJsonObject& table) {
        OrderedDict<DarkGateId, M_DGReward> rewards;
        rewards.tryAdd(DarkGateId::DarkRealm, readDarkGateMode(table.getObject("darkRealm")));
        rewards.tryAdd(DarkGateId::EndlessNight,
                       readDarkGateMode(table.getObject("endlessNights")));
        return rewards;
    });
}

std::vector<M_RankArena> JSonConvert::getRankArenaInfo() {
    return load("CFG_Arena/RankArena", [](const ParamJsonObject& table) {
        std::vector<M_RankArena> ranks;
        forEachRow(table, "rank", [&](const ParamJsonObject& row) {
            ranks.push_back(M_RankArena{.id = row.getText("id"),
                                        .name = row.getText("name"),
                                        .range = row.getIntArray("range")});
        });
        return ranks;
    });
}

// Two fixed lists under the keys "daily" and "season", both in reverse table order.
OrderedDict<std::string, std::vector<M_IArenaReward>> JSonConvert::GetArenaReward() {
    return load("CFG_Arena/RewardArena", [](const ParamJsonObject& table) {
        OrderedDict<std::string, std::vector<M_IArenaReward>> rewards;
        rewards.tryAdd("daily", readArenaRewardsReversed(table, "daily"));
        rewards.tryAdd("season", readArenaRewardsReversed(table, "season"));
        return rewards;
    });
}

// Reads three nested levels, area, stage and challenge, and builds the text terms from their
// positions. The dictionaries are keyed by the numbers in the table, so a key and the index in a
// term can differ.
RecordDict<int, M_WoL> JSonConvert::GetConfigWoL() {
    return load("CFG_WoL/WoL", [](const ParamJsonObject& table) {
        RecordDict<int, M_WoL> milestones;
        // i, j and k count rows from 0; j restarts in each area and k in each stage. The third
        // challenge of the second stage of the first area gets "WoL_area_0_stage_1_challenges_2",
        // whatever its area number. Reordering rows therefore changes which text is shown.
        int i = 0;
        forEachRow(table, "listWoL", [&](const ParamJsonObject& areaRow) {
            auto area = std::make_shared<M_WoL>();
            area->area = areaRow.getInt("area");
            const std::string areaTerm = "WoL_area_" + std::to_string(i);
            area->name = areaTerm + "_name";
            int j = 0;
            forEachRow(areaRow, "list", [&](const ParamJsonObject& stageRow) {
                M_WoLProgression stage;
                stage.stage = stageRow.getInt("stage");
                const std::string stageTerm = areaTerm + "_stage_" + std::to_string(j);
                stage.name = stageTerm + "_name";
                int k = 0;
                forEachRow(stageRow, "listChallenges", [&](const ParamJsonObject& challengeRow) {
                    stage.listChallenges.push_back(
                        M_WoLChallenges{.desc = stageTerm + "_challenges_" + std::to_string(k++),
                                        .condition = challengeRow.getInt("condition"),
                                        .reward1 = readMilestoneReward(challengeRow, "reward1"),
                                        .reward2 = readMilestoneReward(challengeRow, "reward2")});
                });
                // Copied out before the stage is moved into the dictionary.
                const int number = stage.stage;
                area->listWolProgress.add(number, std::move(stage));
                ++j;
            });
            // Added when its stages are complete, under the area number and not under i.
            milestones.add(area->area, area);
            ++i;
        });
        return milestones;
    });
}

// The keys 0, 1 and 2 stand for daily, weekly and all-time quests, and GetQuestChest uses the same
// numbers, so the two must change together.
OrderedDict<int, RecordList<M_Quest>> JSonConvert::GetQuest() {
    return load("CFG_Quest/Quest", [](const ParamJsonObject& table) {
        OrderedDict<int, RecordList<M_Quest>> quests;
        quests.tryAdd(0, GetQuestByType(table.getArray("daily")));
        quests.tryAdd(1, GetQuestByType(table.getArray("weekly")));
        quests.tryAdd(2, GetQuestByType(table.getArray("allTime")));
        return quests;
    });
}

RecordList<M_Quest> JSonConvert::GetQuestByType(const engine::ParamJsonArray& rows) {
    RecordList<M_Quest> quests;
    forEachRow(rows, [&](const ParamJsonObject& row) {
        auto quest = std::make_shared<M_Quest>();
        quest->id = row.getText("id");
        quest->status = row.getInt("status");
        quest->keyword = row.getText("keyword");
        quest->rewardCondition = row.getText("rewardCondition");
        // Optional: without the column the default of M_Quest stays.
        if (row.containsKey("unique_quest")) quest->unique_quest = row.getBool("unique_quest");
        quest->display = row.getTextArray("display");
        quest->condition = row.getIntArray("condition");
        // "reward" is an array of arrays, one inner list per step. [[a, b], [c]] gives two rewards
        // at step 0 and one at step 1; an empty inner list still takes its place, so the step
        // numbers hold.
        const engine::ParamJsonArray& steps = row.getArray("reward");
        for (std::size_t step = 0; step < steps.size(); ++step) {
            // The reference is used up before the next emplace_back, which could move the
            // elements.
            auto& rewards = quest->rewards.emplace_back();
            forEachRow(steps.getArray(step), [&](const ParamJsonObject& reward) {
                rewards.push_back(table_read::readItemRes(reward));
            });
        }
        quest->timeRefresh = 0;
        quest->description = "Quest_" + quest->id + "_desc";
        // Quests with status 2 are left out of the result. The test comes last, so such a row is
        // still read in full and must be well formed.
        if (quest->status != 2) quests.push_back(quest);
    });
    return quests;
}

// Has the same three keys as GetQuest, with an empty list for 2, so a lookup by quest kind finds
// an entry for each.
OrderedDict<int, RecordList<M_ChestQuest>> JSonConvert::GetQuestChest() {
    return load("CFG_Quest/QuestChest", [](const ParamJsonObject& table) {
        OrderedDict<int, RecordList<M_ChestQuest>> chests;
        chests.tryAdd(0, GetQuestChestByType(table.getArray("daily")));
        chests.tryAdd(1, GetQuestChestByType(table.getArray("weekly")));
        chests.tryAdd(2, {});  // the all-time quests have no chests
        return chests;
    });
}

RecordList<M_ChestQuest> JSonConvert::GetQuestChestByType(const engine::ParamJsonArray& rows) {
    RecordList<M_ChestQuest> chests;
    forEachRow(rows, [&](const ParamJsonObject& row) {
        auto chest = std::make_shared<M_ChestQuest>();
        // The "id" column is stored as the chest's name.
        chest->name = row.getText("id");
        chest->point = row.getInt("point");
        chest->rewards = table_read::readItemResList(row, "reward");
        chests.push_back(chest);
    });
    return chests;
}
