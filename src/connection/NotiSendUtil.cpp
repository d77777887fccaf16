#include "connection/NotiSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

void NotiSendUtil::RequetsRemoveNotify(std::vector<std::string> ids) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::REMOVE_NOTIFY);
    params.putTextArray("notify", std::move(ids));
    if (!SmartFoxConnection::Instance) {
        engine::log::warn("notify 37001 dropped: no connection");
        return;
    }
    SmartFoxConnection::Instance->SendExtention(kExtension, params);
}
