#include "heroes/HandleCelestial.h"

#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "connection/GameHandleExtension.h"
#include "heroes/CelestialBeastInfo.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

namespace {

/// Logs and shows a non-zero "ec"; true on success.
bool succeeded(const engine::ParamObject& packet) {
    const std::int16_t code = packet.getShort("ec");
    if (code == 0) return true;
    const std::string key = std::to_string(code);
    engine::log::error("celestial reply ", packet.getInt(CmdDefine::CMDID), " failed with ", key,
                       ": ", ErrorCode::description(key).value_or("unlisted code"));
    if (GameManager::instance) GameManager::instance->showNoti(key, false);
    return false;
}

}  // namespace

void HandleCelestial::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::HandleCelestial, &onMessage);
}

void HandleCelestial::onMessage(const engine::ParamObject& packet) {
    if (engine::log::enabled(engine::LogChannel::Developer))
        ENGINE_LOG_DEV("celestial reply: ", packet.dump());
    try {
        switch (packet.getInt(CmdDefine::CMDID)) {
            case CmdDefine::GET_CELESTIAL_BEAST_INFO:
                handleGetCelestialBeastInfo(packet);
                return;
            case CmdDefine::GET_CELESTIAL_BEAST_LIST:
                handleGetListCelestialBeast(packet);
                return;
            case CmdDefine::CHANGE_CELESTIAL_BEAST:
                handleChangleCelestialBeast(packet);
                return;
        }
    } catch (const std::exception& error) {
        engine::log::error("celestial reply ", packet.tryGetInt(CmdDefine::CMDID).value_or(-1),
                           " unreadable: ", error.what());
    }
}

void HandleCelestial::handleGetCelestialBeastInfo(const engine::ParamObject& packet) {
    if (succeeded(packet) && CelestialBeastInfo::instance)
        CelestialBeastInfo::instance->setData(packet);
}

void HandleCelestial::handleGetListCelestialBeast(const engine::ParamObject& packet) {
    if (succeeded(packet) && CelestialBeastInfo::instance)
        CelestialBeastInfo::instance->setData(packet);
}

void HandleCelestial::handleChangleCelestialBeast(const engine::ParamObject& packet) {
    const bool failed = !succeeded(packet);
    if (CelestialBeastInfo::instance) CelestialBeastInfo::instance->handleChangeCelestial(failed);
}
