#include "heroes/ListHeroSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"

void ListHeroSendUtil::RequestGetHeros() {
    engine::ParamObject request;
    request.putInt("cmdid", CmdDefine::USERLH);
    ServerRequests::send("hero", request);
}
