#include "shop/IAPSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/SmartFoxConnection.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

void sendStore(const engine::ParamObject& params) {
    if (SmartFoxConnection::Instance)
        SmartFoxConnection::Instance->SendExtention("iap_store", params);
}

}  // namespace

void IAPSendUtil::SendGetInfo(const std::string& id) {
    engine::ParamObject params = command(CmdDefine::INFO_IAP_STORE);
    params.putLongText("id", id);
    sendStore(params);
}

void IAPSendUtil::SendGetInfoEvent() {
    sendStore(command(CmdDefine::IAP_Special_Event));
}
