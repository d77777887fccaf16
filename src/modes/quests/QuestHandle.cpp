/*
 * Turns the server's quest replies into tables and reward lists and hands them to QuestUI.
 * registerHandler hooks up onMessage, which picks a handler by command id; each handler lets
 * succeeded check the error code before it reads anything else. Nothing is kept between replies.
 * Table parsing looks up GameManager's quest and chest definitions, so these must be loaded first
 * for daily and weekly claims to be recognised and chests attached. A field that cannot be read
 * drops the whole answer, except within a reward entry, where just that entry is lost.
 */
#include "modes/quests/QuestHandle.h"

#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "modes/QuestUI.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/RepresentManager.h"

namespace {

/// Logs the reply; false for a non-zero "ec", shown as the error toast unless it is `silent`.
bool succeeded(const char* what, const engine::ParamObject& params, std::int16_t silent = 0) {
    engine::log::info("quest ", what, ": ", params.dump());
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    // Code 0 has already returned, so the default `silent` of 0 matches nothing here and every
    // error gets its toast.
    if (code != silent && GameManager::instance)
        GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

// A missing key counts as an empty list. An entry of the wrong type is logged and passed over, but
// an exception thrown by `read` ends the loop and reaches the caller.
template <class Read>
void forEachObject(const engine::ParamObject& params, const char* key, Read read) {
    const engine::ParamArray* array = params.tryGetArray(key);
    if (!array) return;
    for (std::size_t i = 0; i < array->size(); ++i) {
        if (const engine::ParamObject* entry = array->at(i).object())
            read(*entry);
        else
            engine::log::error("quest reply: ", key, " entry ", i, " is not an object; left out");
    }
}

bool contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Gives a borrowed pointer into GameManager's list, to be used at once and not stored. Null when
// the manager, the kind or the id is not found.
const M_Quest* definition(std::int32_t kind, const std::string& id) {
    if (!GameManager::instance) return nullptr;
    const auto* quests = GameManager::instance->dictQuest.find(kind);
    if (!quests) return nullptr;
    for (const auto& quest : *quests)
        if (quest && quest->id == id) return quest.get();
    return nullptr;
}

M_TableQuest readTable(const engine::ParamObject& entry) {
    M_TableQuest table;
    table.typeQuest = entry.getByte("id");
    // All-time tables are read without points or opened chests, which stay at 0 and empty, and
    // their claims are not worked out here: NodeAllTimeQuest compares the steps itself.
    const bool allTime = table.typeQuest == static_cast<std::int32_t>(C_Enum::TypeQuest::ALL_TIME);
    if (!allTime) {
        if (const engine::ParamObject* chest = entry.tryGetObject("chest")) {
            table.currPoint = chest->getInt("point");
            for (std::string& name : chest->getTextArray("complete"))
                table.chestComplete.push_back(std::move(name));
        }
    }
    table.timeRefresh = entry.getInt("time");
    forEachObject(entry, "list", [&](const engine::ParamObject& quest) {
        M_QuestInComplete state;
        state.idQuest = quest.getText("id");
        state.idxDisplay = quest.getByte("complete");
        state.count = quest.getInt("count");
        if (!allTime) {
            const M_Quest* known = definition(table.typeQuest, state.idQuest);
            // A daily or weekly quest counts as claimed once its step number reaches the number of
            // conditions: with one condition, 0 is open and 1 is claimed. A quest without a
            // definition cannot be judged and is not listed. The last test keeps an id single if
            // the reply repeats it.
            if (known && state.idxDisplay >= static_cast<std::int32_t>(known->condition.size()) &&
                !contains(table.lstComplete, state.idQuest))
                table.lstComplete.push_back(state.idQuest);
        }
        // Claimed quests are added here too, so their count still reaches the tab. The move comes
        // last because idQuest is needed above.
        table.lstInComplete.push_back(std::move(state));
    });
    if (GameManager::instance) {
        // Copies the list of pointers, not the chests, so a chest marked open through the table is
        // marked in GameManager's list as well.
        if (const auto* chests = GameManager::instance->dictQuestChest.find(table.typeQuest))
            table.lstChest = *chests;
    }
    return table;
}

std::shared_ptr<I_ID> rewardFrom(const engine::ParamObject& entry) {
    const std::string id = entry.getText("id");
    // The id alone decides which type is built and so which fields are read.
    switch (RepresentManager::fromID(id)) {
        case C_Enum::Represent::MONEY:
        case C_Enum::Represent::SPECIAL_ITEM:
        case C_Enum::Represent::FRAGMENT_HERO: {
            auto reward = std::make_shared<M_ItemRes>();
            reward->id = id;
            reward->amount = entry.getInt("count");
            return reward;
        }
        case C_Enum::Represent::WEAPON: {
            auto item = std::make_shared<M_ItemCache>();
            item->id = id;
            item->amount = entry.getInt("count");
            if (entry.containsKey("hash")) item->hash = entry.getText("hash");
            if (entry.containsKey("level")) item->lv = entry.getInt("level");
            // -1 stands for a star the entry does not give, which keeps it apart from a real 0.
            item->star = entry.containsKey("star") ? entry.getInt("star") : -1;
            // Called once level and star are in place; the returned value is not used here.
            item->getPower();
            return item;
        }
        case C_Enum::Represent::STONE: {
            auto gem = std::make_shared<M_GemCache>();
            gem->id = id;
            gem->amount = entry.getInt("count");
            if (entry.containsKey("hash")) gem->hash = entry.getText("hash");
            gem->level = entry.getInt("level");
            return gem;
        }
        default:
            return nullptr;  // heroes and other resources are not shown
    }
}

}  // namespace

void QuestHandle::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::QuestHandle, &onMessage);
}

void QuestHandle::onMessage(const engine::ParamObject& params) {
    // In a successful reply the handlers read every field they need before they touch the screen,
    // so a read error caught here leaves the screen as it was.
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::GET_ALL_QUEST:
                handleGetALlQuest(params);
                break;
            case CmdDefine::GET_REWARD_QUEST:
                handleGetRewardQuest(params);
                break;
            case CmdDefine::GET_REWARD_CHEST:
                handleGetRewardChest(params);
                break;
            default:
                break;  // 34003 expects no answer
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("quest answer dropped: ", error.what());
    }
}

QuestTables QuestHandle::parseTables(const engine::ParamObject& params) {
    QuestTables tables;
    forEachObject(params, "table", [&](const engine::ParamObject& entry) {
        M_TableQuest table = readTable(entry);
        // Taken out first because the table is moved from in the next statement, and the log line
        // still needs the kind.
        const std::int32_t kind = table.typeQuest;
        if (!tables.emplace(kind, std::move(table)).second)
            engine::log::error("quest tables: kind ", kind, " listed twice; the first kept");
    });
    return tables;
}

RewardConditions::RewardList QuestHandle::parseRewards(const engine::ParamObject& params) {
    RewardConditions::RewardList rewards;
    forEachObject(params, "reward", [&](const engine::ParamObject& entry) {
        // Caught per entry: with three rewards and a broken second one, the first and third are
        // still shown. Kinds that rewardFrom does not build come back null and are left out
        // without a log line.
        try {
            if (auto reward = rewardFrom(entry)) rewards.push_back(std::move(reward));
        } catch (const engine::ParamReadError& error) {
            engine::log::error("quest reward left out: ", error.what());
        }
    });
    return rewards;
}

void QuestHandle::handleGetALlQuest(const engine::ParamObject& params) {
    if (!succeeded("tables", params)) return;
    QuestTables tables = parseTables(params);
    if (QuestUI::instance) QuestUI::instance->SetDataQuest(std::move(tables));
}

void QuestHandle::handleGetRewardQuest(const engine::ParamObject& params) {
    if (!succeeded("claim", params, kSilentClaimError)) return;
    const std::string id = params.getText("id");
    const std::int32_t kind = params.getByte("type");
    const std::int32_t point = params.getShort("point");
    // Other kinds skip this block, so a "reward" in their reply is not read; for them the claim
    // shows through the point total.
    if (kind == static_cast<std::int32_t>(C_Enum::TypeQuest::ALL_TIME) &&
        params.containsKey("reward")) {
        const RewardConditions::RewardList rewards = parseRewards(params);
        if (!rewards.empty() && GameManager::instance)
            GameManager::instance->showRewardPrf(rewards, nullptr, {}, true, true);
    }
    // Runs even when no popup was shown, since the row must change after every accepted claim.
    if (QuestUI::instance) QuestUI::instance->UpdateUIQuest(id, kind, point);
}

void QuestHandle::handleGetRewardChest(const engine::ParamObject& params) {
    if (!succeeded("chest", params)) {
        // Besides the toast, the screen is told of the refusal, which the quest claim above does
        // not do.
        if (QuestUI::instance) QuestUI::instance->ChestRefused();
        return;
    }
    const std::string name = params.getText("id");
    const std::int32_t kind = params.getByte("type");
    if (QuestUI::instance) QuestUI::instance->UpdateChestUI(name, kind);
}
