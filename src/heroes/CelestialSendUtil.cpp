#include "heroes/CelestialSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/C_Util.h"
#include "data/ServerRequests.h"

void CelestialSendUtil::RequestChangeCelestial(const std::string& id) {
    C_Util::DebugLog("RequestChangeCelestial " + id, 0);
    engine::ParamObject request;
    request.putInt("cmdid", CmdDefine::CHANGE_CELESTIAL_BEAST);
    request.putText("id", id);
    ServerRequests::send("celestial", request);
}
