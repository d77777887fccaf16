#include "items/BagSendUtil.h"

#include <cstdint>

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/Log.h"

namespace {

void sendListRequest(std::int32_t cmdid, const char* logText) {
    engine::ParamObject request;
    request.putInt("cmdid", cmdid);
    ServerRequests::send("bag", request);
    engine::log::info(logText);
}

}  // namespace

void BagSendUtil::RequestGetMoneys() {
    sendListRequest(CmdDefine::GET_LIST_MONEY, "Cache: Request Get Moneys");
}

void BagSendUtil::RequestGetSPItems() {
    sendListRequest(CmdDefine::GETLISTITEMSPECIAL, "Cache: Request Get SPItems");
}

void BagSendUtil::RequestGetFragments() {
    sendListRequest(CmdDefine::GITLISTPIECEINBAG, "Cache: Request Get Fragments");
}

void BagSendUtil::RequestGetGems() {
    sendListRequest(CmdDefine::GETLISTGEMINBAG, "Cache: Request Get Gems");
}

void BagSendUtil::RequestGetEquips() {
    sendListRequest(CmdDefine::GET_LIST_ITEMS_IN_BAG, "Cache: Request Get Equips");
}
