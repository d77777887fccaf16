/*
 * Builds the quest requests, which all go through sendQuest and differ only in command number and
 * id. Nothing is returned, so callers learn the outcome from the later reply.
 */
#include "modes/QuestSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"

namespace {

// A null id leaves the key out of the request altogether, as the request for all tables needs.
void sendQuest(std::int32_t command, const std::string* id) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, command);
    if (id) request.putLongText("id", *id);
    engine::log::debug("quest request ", command, id ? " " + *id : std::string());
    ServerRequests::send("quest", request);
}

}  // namespace

void QuestSendUtil::RequestGetAllQuest() {
    sendQuest(CmdDefine::GET_ALL_QUEST, nullptr);
}

void QuestSendUtil::RequestGetRewardQuest(const std::string& questId) {
    sendQuest(CmdDefine::GET_REWARD_QUEST, &questId);
}

void QuestSendUtil::RequestGetRewardChest(const std::string& chestName) {
    sendQuest(CmdDefine::GET_REWARD_CHEST, &chestName);
}

void QuestSendUtil::AddProgressQuest(const std::string& stepId) {
    sendQuest(CmdDefine::ADD_PROGRESS_QUEST, &stepId);
}
