/*
 * Builds one parameter object per request, holding the command number and the shop id, and hands
 * it to the connection under the extension name "store"; the purchase adds the slot number.
 */
#include "shop/ShopSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject storeCommand(std::int32_t cmdid, std::int32_t idS) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    params.putInt("idS", idS);
    return params;
}

void send(const engine::ParamObject& params) {
    engine::log::info("store request: ", params.dump());
    // With no connection object the request ends here after being logged; nothing queues it or
    // reports it to the caller.
    if (SmartFoxConnection::Instance) SmartFoxConnection::Instance->SendExtention("store", params);
}

}  // namespace

void ShopSendUtil::RequestGetListItemsStore(std::int32_t idS) {
    send(storeCommand(CmdDefine::LIST_ITEMS_STORE, idS));
}

void ShopSendUtil::RequestBuyItem(std::int32_t idS, std::int32_t slot) {
    engine::ParamObject params = storeCommand(CmdDefine::BUY_ITEM_STORE, idS);
    params.putInt("slot", slot);
    send(params);
}

void ShopSendUtil::RequestRefreshStore(std::int32_t idS) {
    send(storeCommand(CmdDefine::REFRESH_STORE, idS));
}
