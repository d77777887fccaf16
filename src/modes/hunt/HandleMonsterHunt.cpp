/*
 * Receives the replies of the monster hunt and turns them into screen data or spent energy.
 * onMessage picks the handler by command id, and both handlers go through succeeded first. Hunt
 * info continues to MonsterHunt::setData, while an accepted fight only takes the energy.
 */
#include "modes/hunt/HandleMonsterHunt.h"

#include <string>

#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "connection/GameHandleExtension.h"
#include "connection/LoadingManager.h"
#include "modes/common/ModeReply.h"
#include "modes/hunt/MonsterHunt.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

namespace {

/// Hides the spinner and logs the reply; false after the error notice for a non-zero "ec".
bool succeeded(const char* what, const engine::ParamObject& params) {
    // The spinner goes first, before the code is read, so neither a refusal nor a read error
    // leaves it on screen.
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    ENGINE_LOG_DEV("hunt ", what, ": ", params.dump());
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    const std::string text = std::to_string(code);
    // The description is only for the log; the notice below receives the bare code.
    if (const auto description = ErrorCode::description(text))
        ENGINE_LOG_DEV("hunt ", what, " failed: ", text, " ", *description);
    if (GameManager::instance) GameManager::instance->showNoti(text, false);
    return false;
}

}  // namespace

void HandleMonsterHunt::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::HandleMonsterHunt, &onMessage);
}

void HandleMonsterHunt::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::HUNT:
                handleHunt(params);
                break;
            case CmdDefine::GET_HUNT_INFO:
                handleGetHuntInfo(params);
                break;
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        // A reply that cannot be read is dropped here, so the dispatcher does not see the
        // exception.
        engine::log::error("hunt answer dropped: ", error.what());
    }
}

void HandleMonsterHunt::handleGetHuntInfo(const engine::ParamObject& params) {
    if (!succeeded("info", params)) return;
    if (MonsterHunt* screen = MonsterHunt::instance) screen->setData(params);
}

void HandleMonsterHunt::handleHunt(const engine::ParamObject& params) {
    if (!succeeded("fight", params)) {
        ModeReply::fightRefused();
        return;
    }
    // BeginHunt only compares the balance with this cost. Taking it here means a refused fight
    // costs nothing.
    GameManager::ConsumeEnergy(MonsterHunt::kEnergyCost);
}
