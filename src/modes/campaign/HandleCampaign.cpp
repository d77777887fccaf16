/*
 * Turns the extension's campaign answers into game state and map calls. onMessage picks a handler
 * by command id; the handler first has ModeReply check the answer, then writes chapter, station or
 * star numbers into GameManager where the answer changes them, and calls CampaignUI last. State
 * goes first because LoadDataScene takes no arguments, so a redraw has to find the new numbers
 * already in place. GameManager and CampaignUI may each be absent, and the work that depends on
 * them is then skipped.
 */
#include "modes/campaign/HandleCampaign.h"

#include <string>

#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "data/QuickFunction.h"
#include "modes/CampaignUI.h"
#include "modes/M_Area.h"
#include "modes/common/ModeReply.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

namespace {

using ErrorForm = ModeReply::ErrorForm;

// A null object gives a default M_ItemRes, so a shop offer without "cost" or "reward" still stays
// in the list.
M_ItemRes readRes(const engine::ParamObject* object) {
    M_ItemRes res;
    if (!object) return res;
    res.id = object->getText("id");
    res.amount = object->getInt("amount");
    return res;
}

/// The stars of the listed stations of chapter `area`; unlisted stations keep theirs.
void writeStars(GameManager& manager, std::int32_t area, const engine::ParamArray* list) {
    // The lookup gives a pointer to a stored pointer, so both levels are tested: the chapter may
    // be absent, or present with an empty value.
    const auto* chapter = manager.AreaDict.find(area);
    if (!chapter || !*chapter) {
        engine::log::error("campaign: chapter ", area,
                           " is not in the tables; stars left as they were");
        return;
    }
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject* entry = list->at(i).object();
        if (!entry) continue;
        const std::int32_t number = entry->getInt("station");
        // Entries are matched by station number, not by their place in the array: an entry with
        // station 7 and star 2 sets station 7 to 2 stars even when it comes first. An unknown
        // number costs only its own entry.
        const auto* station = (*chapter)->listStation.find(number);
        if (!station || !*station) {
            engine::log::error("campaign: station ", number, " of chapter ", area,
                               " is not in the tables");
            continue;
        }
        (*station)->star = entry->getShort("star");
    }
}

}  // namespace

void HandleCampaign::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::HandleCampaign, &onMessage);
}

void HandleCampaign::onMessage(const engine::ParamObject& params) {
    // A ParamReadError from the command id or from a handler ends here, so one malformed answer
    // does not unwind into the caller. What a handler wrote before the throw stays written, which
    // makes the order of its reads and writes matter.
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::PLAY_IN_CAMPAIN:
                handlePlayInCampaign(params);
                break;
            case CmdDefine::GET_CURRENT_STATION:
                handleGetCurrentStation(params);
                break;
            case CmdDefine::NEXT_CHAPTER:
                handleNextChapter(params);
                break;
            case CmdDefine::GET_LIST_REWARD_CAMPAIGN:
                handleGetListRewardCampaign(params);
                break;
            case CmdDefine::BUY_ITEM_CAMPAIGN:
                handleBuyItemCampaign(params);
                break;
            // An id without a case is ignored and leaves no log line.
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("campaign answer dropped: ", error.what());
    }
}

void HandleCampaign::handlePlayInCampaign(const engine::ParamObject& params) {
    if (!ModeReply::succeeded("campaign fight", params, ErrorForm::Toast))
        ModeReply::fightRefused();
}

void HandleCampaign::handleGetCurrentStation(const engine::ParamObject& params) {
    if (!ModeReply::succeeded("campaign station", params, ErrorForm::Toast)) return;
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    manager->current_area = params.getInt("area");
    manager->current_station = params.getInt("station");
    // -1 stands for no replay chosen, the same value StageLine writes when its walk comes back to
    // the current station.
    manager->rebattle_station = -1;
    // Must follow the assignment of current_area, which selects the chapter, and precede
    // LoadDataScene, so that the redraw finds the new stars. Without "list" the stars stay as they
    // are.
    writeStars(*manager, manager->current_area, params.tryGetArray("list"));
    if (CampaignUI* map = CampaignUI::instance) {
        map->LoadDataScene();
        map->TutShowHandBattle();
        map->showStoryDialogue(manager->current_area);
    }
}

void HandleCampaign::handleNextChapter(const engine::ParamObject& params) {
    if (!ModeReply::succeeded("campaign next chapter", params, ErrorForm::Toast)) return;
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    // The new chapter is counted here, not read from the answer: chapter 3, station 9 becomes
    // chapter 4, station 0. Handling the same answer twice would therefore advance two chapters.
    ++manager->current_area;
    manager->current_station = 0;
    if (CampaignUI* map = CampaignUI::instance) {
        // Past the last configured chapter the old map stays; the redraw only turns Battle off.
        const auto* chapter = manager->AreaDict.find(manager->current_area);
        if (chapter && *chapter) map->RemoveOldStageUI();
        map->LoadDataScene();
    }
}

std::vector<M_ItemStoreCampaign> HandleCampaign::readStoreOffers(
    const engine::ParamObject& params) {
    std::vector<M_ItemStoreCampaign> offers;
    const engine::ParamArray* slots = params.tryGetArray("slot");
    if (!slots) return offers;
    for (std::size_t i = 0; i < slots->size(); ++i) {
        const engine::ParamObject* slot = slots->at(i).object();
        if (!slot) {
            engine::log::error("campaign star shop: slot ", i, " is not an object; left out");
            continue;
        }
        M_ItemStoreCampaign offer;
        offer.position = slot->getByte("position");
        offer.cost = readRes(slot->tryGetObject("cost"));
        offer.reward = readRes(slot->tryGetObject("reward"));
        offers.push_back(std::move(offer));
    }
    return offers;
}

void HandleCampaign::handleGetListRewardCampaign(const engine::ParamObject& params) {
    if (!ModeReply::succeeded("campaign star shop", params, ErrorForm::Toast)) return;
    std::vector<M_ItemStoreCampaign> offers = readStoreOffers(params);
    // Without a GameManager "star" is not read, yet the offers still reach the map.
    if (GameManager* manager = GameManager::instance)
        manager->total_star_campaign = params.getInt("star");
    if (CampaignUI* map = CampaignUI::instance) map->BoxRewardCampaign(std::move(offers));
}

void HandleCampaign::handleBuyItemCampaign(const engine::ParamObject& params) {
    if (!ModeReply::succeeded("campaign star shop buy", params, ErrorForm::Toast)) return;
    // The bought item lies flat in the answer, not nested in an object as in a shop slot, so
    // readRes does not apply.
    M_ItemRes reward;
    reward.id = params.getText("id");
    reward.amount = params.getInt("amount");
    const std::vector<DisplayRecord> shown = QuickFunction::GetListObjectItem({reward});
    if (CampaignUI* map = CampaignUI::instance) map->GetReward(shown);
}
