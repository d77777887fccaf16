#include "heroes/StorySendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/net/ParamObject.h"

void StorySendUtil::sendRequestGetRewardInStory(const std::string& pId) {
    engine::ParamObject request;
    request.putInt(CmdDefine::CMDID, CmdDefine::GET_REWARD_STORY);
    request.putLongText("id", pId);
    ServerRequests::send("hero", request);
}
