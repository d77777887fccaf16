/*
 * Sorts the tower's replies by command id, reads them into plain values and passes these to
 * TowerOfTime::Instance. Each handler starts with succeeded, which deals with an error code and
 * tells the handler to stop. A reply that cannot be read throws out of its handler into onMessage,
 * which drops it and ends the spinner.
 */
#include "modes/tower/HandleTowerOfTime.h"

#include <string>

#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "connection/GameHandleExtension.h"
#include "connection/LoadingManager.h"
#include "modes/common/ModeReply.h"
#include "modes/tower/TowerOfTime.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

namespace {

void hideSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

/// Logs the dump; false after logging a non-zero "ec" for developers (no notice).
bool succeeded(const char* what, const engine::ParamObject& params) {
    ENGINE_LOG_DEV("tower ", what, ": ", params.dump());
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    const std::string text = std::to_string(code);
    // A code without a description is logged as the bare number.
    engine::log::error("tower ", what, " failed: ", text, " ",
                       ErrorCode::description(text).value_or(""));
    hideSpinner();
    return false;
}

}  // namespace

void HandleTowerOfTime::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::HandleTowerOfTime, &onMessage);
}

void HandleTowerOfTime::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::LOAD_SCENE_TOWER:
                handleGetLoadScene(params);
                break;
            case CmdDefine::GET_RANK_TOWER:
                handleGetRankTower(params);
                break;
            case CmdDefine::DO_TOWER:
                handleDoTower(params);
                break;
            // An unknown command is ignored and leaves the spinner as it is.
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("tower answer dropped: ", error.what());
        // The exception skipped the handler's own ending, so the spinner has to be hidden here.
        hideSpinner();
    }
}

void HandleTowerOfTime::handleGetLoadScene(const engine::ParamObject& params) {
    if (!succeeded("floor", params)) return;
    // The screen may have been closed before the answer came; the spinner is hidden either way.
    if (TowerOfTime* tower = TowerOfTime::Instance)
        tower->handleGetLoadScene(params.getShort("floor"));
    hideSpinner();
}

M_UserTower HandleTowerOfTime::readUserTower(const engine::ParamObject& entry, bool withFloor) {
    M_UserTower user;
    user.uId = entry.getLong("uid");
    user.dName = entry.getText("name");
    user.avaId = entry.getText("aid");
    user.level = entry.getInt("level");
    user.frameId = entry.getInt("frame");
    user.power = entry.getInt("power");
    user.time = entry.getInt("time");
    // Without the floor the field keeps its 0, which TowerOfTime::handleGetListRank takes as the
    // sign to work out the player's floor itself.
    if (withFloor) user.floor = entry.getShort("floor");
    return user;
}

void HandleTowerOfTime::handleGetRankTower(const engine::ParamObject& params) {
    if (!succeeded("leaderboard", params)) return;
    const M_UserTower own = readUserTower(params.getObject("user_info"), false);
    std::vector<M_UserTower> list;
    // A reply without "list" gives an empty leaderboard, not an error. The whole reply is read
    // before the screen is touched, so an unreadable entry leaves the old leaderboard standing.
    if (const engine::ParamArray* entries = params.tryGetArray("list")) {
        list.reserve(entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i)
            list.push_back(readUserTower(entries->getObject(i), true));
    }
    if (TowerOfTime* tower = TowerOfTime::Instance) {
        // With a screen present, ending the spinner is left to handleGetListRank, which does so
        // once the rows are filled.
        tower->handleGetListRank(own, std::move(list));
    } else {
        hideSpinner();
    }
}

void HandleTowerOfTime::handleDoTower(const engine::ParamObject& params) {
    // On success the spinner is left alone; on refusal succeeded has already hidden it.
    if (succeeded("fight", params)) return;
    ModeReply::fightRefused();
}
