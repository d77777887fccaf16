#include "modes/QuestSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"

void QuestSendUtil::AddProgressQuest(const std::string& stepId) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, CmdDefine::ADD_PROGRESS_QUEST);
    request.putLongText("id", stepId);
    ServerRequests::send("quest", request);
}
