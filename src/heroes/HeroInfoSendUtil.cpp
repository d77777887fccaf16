#include "heroes/HeroInfoSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/C_Util.h"
#include "data/ServerRequests.h"

void HeroInfoSendUtil::RequestChangeSummon(const std::string& id) {
    C_Util::DebugLog("RequestChangeSummon " + id, 0);
    engine::ParamObject request;
    request.putInt("cmdid", CmdDefine::CHANGE_SUMMON);
    request.putLongText("id", id);
    ServerRequests::send("hero", request);
}
