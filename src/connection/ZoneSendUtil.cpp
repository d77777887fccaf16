#include "connection/ZoneSendUtil.h"

#include "connection/CmdDefine.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "platform/net/GameClient.h"

engine::GameClient* ZoneSendUtil::gameConn = nullptr;

void ZoneSendUtil::PingSendUtil() {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, CmdDefine::PING);
    gameConn = SmartFoxConnection::getConn(ServersManager::zoneActive);
    if (gameConn && gameConn->isConnected()) gameConn->sendExtension("zone", params);
}
