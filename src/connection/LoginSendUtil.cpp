#include "connection/LoginSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "data/C_Util.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

engine::ParamObject LoginSendUtil::loginParams(const std::string& token, std::int32_t lt,
                                               std::int32_t action) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::LOGIN);
    params.putText("tk", token);
    params.putInt("lt", lt);
    params.putText("did", C_Util::GetDeviceID());
    params.putInt("os", C_Util::GetOS());
    params.putByte("action", static_cast<std::uint8_t>(action));
    return params;
}

void LoginSendUtil::sendLoginRequest(const std::string& token, std::int32_t lt,
                                     std::int32_t action) {
    SmartFoxConnection* connection = SmartFoxConnection::Instance;
    if (!connection) {
        engine::log::error("no connection component to log in with");
        return;
    }
    if (connection->isLoggedIn) {
        engine::log::warn("already logged in; a second login request is not sent");
        return;
    }
    const std::string zone = ServersManager::instance ? ServersManager::instance->nameActive : "";
    connection->SendLogin(zone, loginParams(token, lt, action));
}

void LoginSendUtil::sendLogout() {
    if (SmartFoxConnection::Instance) SmartFoxConnection::Instance->SendLogout();
}
