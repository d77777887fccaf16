/*
 * Builds the celestial requests and hands them to ServerRequests. Info and change requests go
 * through sendWithId, while the list request needs no id and is put together on its own.
 */
#include "heroes/CelestialSendUtil.h"

#include "connection/CmdDefine.h"
#include "data/C_Util.h"
#include "data/ServerRequests.h"

namespace {

// Both callers send the same two fields, so cmdid alone tells an info request from a change.
void sendWithId(std::int32_t cmdid, const std::string& id) {
    engine::ParamObject request;
    request.putInt("cmdid", cmdid);
    request.putText("id", id);
    ServerRequests::send("celestial", request);
}

}  // namespace

void CelestialSendUtil::RequestGetCelestialBeastInfo(const std::string& id) {
    C_Util::DebugLog("RequestGetCelestialBeastInfo " + id, 0);
    sendWithId(CmdDefine::GET_CELESTIAL_BEAST_INFO, id);
}

void CelestialSendUtil::RequestGetListCelestialBeast() {
    C_Util::DebugLog("RequestGetListCelestialBeast", 0);
    engine::ParamObject request;
    request.putInt("cmdid", CmdDefine::GET_CELESTIAL_BEAST_LIST);
    ServerRequests::send("celestial", request);
}

void CelestialSendUtil::RequestChangeCelestial(const std::string& id) {
    C_Util::DebugLog("RequestChangeCelestial " + id, 0);
    sendWithId(CmdDefine::CHANGE_CELESTIAL_BEAST, id);
}
