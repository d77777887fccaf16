/*
 * Receives the milestone answers and turns them into player lists and rewards for MilestoneUI.
 * onMessage picks the handler by command number, and each handler stops if the reply reports an
 * error. The area list is stored in GameManager's dictWol before the screen is refreshed from it,
 * while stage details and collected rewards go straight to the screen. If no MilestoneUI exists,
 * the area list is still stored and the other two answers have no effect on screen.
 */
#include "modes/milestones/MilestoneHandle.h"

#include <string>
#include <string_view>

#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "modes/common/ModeReply.h"
#include "modes/milestones/MilestoneUI.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/RepresentManager.h"

namespace {

/// Logs the reply; false after the code toast for a non-zero "ec".
bool succeeded(std::string_view what, const engine::ParamObject& params) {
    return ModeReply::succeeded(what, params, ModeReply::ErrorForm::Toast);
}

// A missing list gives an empty result, the same as a list without entries. The order of the
// answer is kept, which matters because the stage dialog matches players to challenges by index.
std::vector<M_UserMilestone> readPlayers(const engine::ParamArray* list, bool withChallenge) {
    std::vector<M_UserMilestone> players;
    if (!list) return players;
    players.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
        players.push_back(MilestoneHandle::readPlayer(list->getObject(i), withChallenge));
    return players;
}

}  // namespace

void MilestoneHandle::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::MilestoneHandle, &onMessage);
}

void MilestoneHandle::onMessage(const engine::ParamObject& params) {
    // The command number is read inside the try as well, so a ParamReadError from it or from a
    // handler drops this one answer with a log line and does not reach the caller.
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::GET_WOL:
                handleGetWol(params);
                break;
            case CmdDefine::GET_WOL_INFO:
                handleGetWolInfo(params);
                break;
            case CmdDefine::GET_COLLECT_WOL:
                handleGetReward(params);
                break;
            // Other command numbers are ignored without a log line.
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("milestone answer dropped: ", error.what());
    }
}

M_UserMilestone MilestoneHandle::readPlayer(const engine::ParamObject& entry, bool withChallenge) {
    M_UserMilestone player;
    // The id may come as a long or as an int, so both are tried. If neither is there it becomes
    // -1, which the rows show as a stage nobody has reached.
    player.uId = entry.tryGetLong("uid").value_or(entry.tryGetInt("uid").value_or(-1));
    player.typeMilestone = entry.getInt("stage");
    player.frameId = entry.getInt("avatar_frame");
    player.level = entry.tryGetLong("level").value_or(entry.tryGetInt("level").value_or(0));
    player.uName = entry.getText("name");
    player.avaId = entry.getText("avatar");
    // Only the stage answer is read with these two fields. For the area list they keep their
    // defaults, saveReward 0 and statusMilestone -1.
    if (withChallenge) {
        player.saveReward = entry.getInt("reward");
        player.statusMilestone = entry.getInt("status");
    }
    return player;
}

void MilestoneHandle::handleGetWol(const engine::ParamObject& params) {
    if (!succeeded("milestone list", params)) return;
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    if (const engine::ParamArray* list = params.tryGetArray("list")) {
        // Each configured area has its player list replaced, not merged; an entry without
        // "list_player" empties it. If reading an entry throws, the areas before it keep their new
        // lists and the screen is not refreshed.
        for (std::size_t i = 0; i < list->size(); ++i) {
            const engine::ParamObject& entry = list->getObject(i);
            const std::int32_t area = entry.getInt("area");
            auto* found = manager->dictWol.find(area);
            // Areas are never added here: the entry must already exist in dictWol, and one unknown
            // area does not stop the others.
            if (!found || !*found) {
                engine::log::warn("milestone list: area ", area, " is not configured; ignored");
                continue;
            }
            (*found)->list_player = readPlayers(entry.tryGetArray("list_player"), false);
        }
    }
    // The refresh also runs when the answer has no "list", with the data already held.
    if (MilestoneUI::instance) MilestoneUI::instance->SetData(manager->dictWol);
}

void MilestoneHandle::handleGetWolInfo(const engine::ParamObject& params) {
    if (!succeeded("milestone stage", params)) return;
    // The players are read with their challenge fields, since the dialog rows need the status and
    // the reward choice.
    const std::vector<M_UserMilestone> players = readPlayers(params.tryGetArray("list"), true);
    if (MilestoneUI::instance)
        MilestoneUI::instance->SetDataDialogMilestone(players, params.getInt("area"),
                                                      params.getInt("stage"));
}

bool MilestoneHandle::isShownReward(const M_ItemRes& reward) {
    using Represent = C_Enum::Represent;
    // This set is narrower than the one the challenge rows use: RES has an icon in a row but is
    // left out here.
    switch (RepresentManager::fromID(reward.id)) {
        case Represent::HERO:
        case Represent::WEAPON:
        case Represent::MONEY:
        case Represent::SPECIAL_ITEM:
        case Represent::FRAGMENT_HERO:
            return true;
        default:
            return false;
    }
}

void MilestoneHandle::handleGetReward(const engine::ParamObject& params) {
    if (!succeeded("milestone collect", params)) return;
    // Without "resource" there is nothing to show, so the answer is logged and MilestoneUI is not
    // called.
    const engine::ParamObject* resource = params.tryGetObject("resource");
    if (!resource) {
        engine::log::error("milestone collect: no resource in the answer");
        return;
    }
    M_ItemRes reward;
    reward.id = resource->getText("id");
    reward.amount = resource->getLong("amount");
    std::vector<M_ItemRes> shown;
    // The kind is checked before the move, as the id must still be intact for it. A reward of
    // another kind leaves the list empty, and MilestoneUI::GetReward is still called with it.
    if (isShownReward(reward)) shown.push_back(std::move(reward));
    if (MilestoneUI::instance) MilestoneUI::instance->GetReward(shown);
}
