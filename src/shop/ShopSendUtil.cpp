#include "shop/ShopSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/SmartFoxConnection.h"
#include "platform/net/ParamObject.h"

void ShopSendUtil::RequestGetListItemsStore(std::int32_t idS) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::LIST_ITEMS_STORE);
    params.putInt("idS", idS);
    if (SmartFoxConnection::Instance) SmartFoxConnection::Instance->SendExtention("store", params);
}
