/*
 * Takes the mission extension's replies and turns them into board data or a refusal. onMessage
 * picks the handler by command id and catches read errors for both. Each handler closes its
 * waiting display before it reads the error code, so a refused or unreadable reply does not leave
 * it open.
 */
#include "modes/missions/MissionHandle.h"

#include <string>
#include <utility>

#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "connection/LoadingManager.h"
#include "modes/common/ModeReply.h"
#include "modes/missions/Script_Mission.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

void MissionHandle::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::MissionHandle, &onMessage);
}

void MissionHandle::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::GET_LIST_MISSION_INFO:
                handleListMission(params);
                break;
            case CmdDefine::DO_MISSION:
                handleDoMission(params);
                break;
            // Unknown commands are ignored without a log entry.
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("mission answer dropped: ", error.what());
    }
}

M_Mission MissionHandle::readMission(const engine::ParamObject& entry) {
    M_Mission mission;
    mission.hash = entry.getText("hash");
    mission.id = entry.getText("id");
    mission.timeTarget = entry.getInt("time");
    mission.pointTarget = entry.getInt("point");
    mission.name = entry.getText("name");
    mission.attempt = entry.getShort("do");
    mission.star = static_cast<std::uint8_t>(entry.getInt("star"));
    // The reward list is optional: without it the mission simply has no rewards. The other fields
    // are read directly, and a failed read ends the whole reply.
    if (const engine::ParamArray* rewards = entry.tryGetArray("reward")) {
        for (std::size_t i = 0; i < rewards->size(); ++i) {
            const engine::ParamObject& reward = rewards->getObject(i);
            M_ItemRes& item = mission.listReward.emplace_back();
            item.id = reward.getText("id");
            item.amount = reward.getInt("amount");
        }
    }
    return mission;
}

void MissionHandle::handleListMission(const engine::ParamObject& params) {
    if (GameManager::instance) GameManager::instance->hideLoading();
    const std::int16_t code = params.getShort("ec");
    if (code != 0) {
        engine::log::warn("mission board refused: ", code);
        return;
    }
    // The offer is collected in full before the board is touched. If one entry cannot be read, the
    // exception leaves here first and the board keeps its earlier missions.
    std::vector<M_Mission> offer;
    if (const engine::ParamArray* list = params.tryGetArray("list")) {
        offer.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i)
            offer.push_back(readMission(list->getObject(i)));
    }
    // Without a board the offer is dropped. With one, the data is stored first and the redraw
    // follows on the result of updateData.
    if (Script_Mission* board = Script_Mission::Instance)
        board->updateData(std::move(offer), params.getInt("time"), params.getInt("timeA"))
            .updateUI();
}

void MissionHandle::handleDoMission(const engine::ParamObject& params) {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    const std::int16_t code = params.getShort("ec");
    // A successful start needs nothing more here. Everything below undoes a refused one: the code
    // is shown, the fight is called off and the board, if there is one, comes back.
    if (code == 0) return;
    ENGINE_LOG_DEV("mission start refused: ", code);
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    ModeReply::fightRefused();
    if (Script_Mission* board = Script_Mission::Instance) board->showAgainAfterPuzzle();
}
