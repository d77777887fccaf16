/*
 * Takes the server's adventure answers, picks a handler by command id and passes idle loot and
 * fast rewards on to the screens that show them. The header is called directly and the campaign
 * map through the callbacks in `campaign`; both can receive the same answer, each only while it is
 * active. Reward lists are first turned into item objects, leaving out entries that can't be
 * shown. registerHandler has to run before answers are routed to onMessage.
 */
#include "modes/HandleAdventure.h"

#include <string>
#include <string_view>

#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "data/M_Character.h"
#include "data/M_ItemCache.h"
#include "modes/common/ModeReply.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/RepresentManager.h"
#include "shell/TutorialManage.h"
#include "shell/playerGUIPrf.h"
#include "shop/FastRewardConfirm.h"

// A callback may be unset, so each one is tested before it is called.
HandleAdventure::CampaignHost HandleAdventure::campaign;

namespace {

using Represent = C_Enum::Represent;

/// Logs the reply; false after the code's log line and toast for a non-zero "ec".
bool succeeded(std::string_view what, const engine::ParamObject& params) {
    return ModeReply::succeeded(what, params, ModeReply::ErrorForm::LogAndToast);
}

// Reads the code without logging or a toast, so a handler can reset its screens first and leave
// the report to succeeded().
bool failed(const engine::ParamObject& params) {
    return params.getShort("ec") != 0;
}

void enableUse() {
    if (FastRewardConfirm::instance) FastRewardConfirm::instance->handleFastReward();
}

// A header that exists but is hidden counts as none, so it gets no loot box or offer.
playerGUIPrf* activeHeader() {
    playerGUIPrf* header = playerGUIPrf::instance;
    return header && header->gameObject()->activeInHierarchy() ? header : nullptr;
}

std::shared_ptr<I_ID> fastReward(const engine::ParamObject& entry) {
    const std::string& id = entry.getText("id");
    // The kind read from the id decides which class is built and which fields are read. A
    // countable reward without an amount counts as 1, a weapon without star or level gets 0, and
    // other kinds give null, which the caller leaves out.
    switch (RepresentManager::fromID(id)) {
        case Represent::MONEY:
        case Represent::RES:
        case Represent::SPECIAL_ITEM:
        case Represent::FRAGMENT_HERO: {
            auto reward = std::make_shared<M_ItemRes>();
            reward->id = id;
            reward->amount = entry.tryGetLong("amount").value_or(1);
            return reward;
        }
        case Represent::HERO: {
            auto hero = std::make_shared<M_Character>();
            hero->id = id;
            hero->type = C_Enum::CharacterType::Hero;
            // Takes no argument, so the id and the type must be set before it.
            hero->UpdateConfig();
            return hero;
        }
        case Represent::WEAPON: {
            auto item = std::make_shared<M_ItemCache>();
            item->id = id;
            item->star = entry.tryGetInt("star").value_or(0);
            item->lv = entry.tryGetInt("level").value_or(0);
            item->hash = entry.getText("hashW");
            return item;
        }
        default:
            return nullptr;
    }
}

}  // namespace

bool HandleAdventure::campaignActive() {
    return campaign.isActive && campaign.isActive();
}

void HandleAdventure::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::HandleAdventure, &onMessage);
}

void HandleAdventure::onMessage(const engine::ParamObject& params) {
    // A read error in any handler ends that one answer with a log line and doesn't reach the
    // dispatcher. What the handler did before the throw stays done. An unknown command is ignored.
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::AFK_TIME_INFO:
                handleAfkTime(params);
                break;
            case CmdDefine::GET_AFK_TIME:
                handleGetAfkTime(params);
                break;
            case CmdDefine::ADVENTURE_INFO:
                handleAdventureInfo(params);
                break;
            case CmdDefine::FAST_REWARD_INFO:
                handleFastRewardInfo(params);
                break;
            case CmdDefine::GET_FAST_REWARD:
                handleGetFastReward(params);
                break;
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        engine::log::error("adventure answer dropped: ", error.what());
    }
}

void HandleAdventure::handleAfkTime(const engine::ParamObject& params) {
    if (failed(params)) {
        if (playerGUIPrf* header = activeHeader()) header->HandleAfk();
        if (campaignActive() && campaign.HandleAfk) campaign.HandleAfk();
    }
    if (!succeeded("adventure idle loot", params)) return;
    const std::vector<M_ItemRes> loot = readRewards(params);
    // All fields are read before either screen is touched, so an answer with an unreadable field
    // opens no half-filled box.
    const std::int32_t time = params.getInt("time");
    const std::int32_t area = params.getInt("area");
    const std::int32_t station = params.getInt("station");
    const std::int32_t timeMax = params.getInt("time_max");
    if (playerGUIPrf* header = activeHeader())
        header->openAkfbox(time, area, station, loot, timeMax);
    if (campaignActive() && campaign.openAkfbox)
        campaign.openAkfbox(time, area, station, loot, timeMax);
}

void HandleAdventure::handleGetAfkTime(const engine::ParamObject& params) {
    if (!succeeded("adventure idle loot claim", params)) return;
    // The claim only starts the animation, and only on a visible screen whose own flag asks for
    // it.
    if (campaignActive() && campaign.isAnim && campaign.isAnim() && campaign.playBezier)
        campaign.playBezier();
    playerGUIPrf* header = playerGUIPrf::instance;
    if (header && header->is_anim && header->gameObject()->activeInHierarchy())
        header->playBezier();
}

void HandleAdventure::handleAdventureInfo(const engine::ParamObject& params) {
    // Called for its logging and error toast alone; the result isn't needed.
    succeeded("adventure info", params);
}

void HandleAdventure::handleFastRewardInfo(const engine::ParamObject& params) {
    if (!succeeded("adventure fast reward offer", params)) return;
    if (campaignActive() && campaign.SetDataFastReward) campaign.SetDataFastReward(params);
    if (playerGUIPrf* header = activeHeader()) header->SetDataFastReward(params);
}

std::vector<M_ItemRes> HandleAdventure::readRewards(const engine::ParamObject& params) {
    std::vector<M_ItemRes> rewards;
    const engine::ParamArray* list = params.tryGetArray("list");
    DATA_FAIL_IF(!list, rewards, "adventure answer without a reward list");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject* entry = list->at(i).object();
        M_ItemRes reward;
        // An entry that isn't an object gives an empty id and is skipped like one without an id,
        // so past the test below `entry` can't be null. One bad entry among three still leaves two
        // rewards.
        reward.id = entry ? entry->getText("id") : std::string();
        if (reward.id.empty()) {
            engine::log::error("adventure answer: entry ", i, " names no reward; left out");
            continue;
        }
        reward.amount = entry->tryGetLong("amount").value_or(1);
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

RewardConditions::RewardList HandleAdventure::readFastRewards(const engine::ParamObject& params) {
    RewardConditions::RewardList rewards;
    const engine::ParamArray* list = params.tryGetArray("list");
    DATA_FAIL_IF(!list, rewards, "fast reward claim without a reward list");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject* entry = list->at(i).object();
        if (!entry || entry->getText("id").empty()) {
            engine::log::error("fast reward claim: entry ", i, " names no reward; left out");
            continue;
        }
        // Unlike readRewards, this keeps rewards of different classes behind I_ID, so an id of an
        // unsupported kind is dropped here with a warning.
        std::shared_ptr<I_ID> reward = fastReward(*entry);
        if (!reward) {
            engine::log::warn("fast reward claim: entry ", i, " is of no shown kind; left out");
            continue;
        }
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

void HandleAdventure::handleGetFastReward(const engine::ParamObject& params) {
    if (failed(params)) enableUse();
    if (!succeeded("adventure fast reward claim", params)) return;
    // The list is read before the popup is released and shown after it.
    const RewardConditions::RewardList rewards = readFastRewards(params);
    enableUse();
    if (GameManager::instance && !rewards.empty()) {
        GameManager::instance->showRewardPrf(
            rewards, nullptr,
            [] {
                // This can run after the handler has returned, so both singletons are tested
                // again.
                if (TutorialManage::instance && FastRewardConfirm::instance)
                    FastRewardConfirm::instance->handleTutorial();
            },
            false, true);
    }
    // Runs after a successful claim even when no reward could be shown, so the popup's data is
    // refreshed either way.
    if (FastRewardConfirm::instance) FastRewardConfirm::instance->refreshData();
}
