#include "modes/HandleAdventure.h"

#include <string>

#include "connection/CmdDefine.h"
#include "connection/GameHandleExtension.h"
#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/playerGUIPrf.h"
#include "shop/FastRewardConfirm.h"

namespace {

/// Logs the reply; false after the error notice for a non-zero "ec".
bool succeeded(const char* what, const engine::ParamObject& params) {
    engine::log::info("adventure ", what, ": ", params.dump());
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

void enableUse() {
    if (FastRewardConfirm::instance) FastRewardConfirm::instance->handleFastReward();
}

}  // namespace

void HandleAdventure::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::HandleAdventure, &onMessage);
}

void HandleAdventure::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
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

void HandleAdventure::handleFastRewardInfo(const engine::ParamObject& params) {
    if (!succeeded("fast reward offer", params)) return;
    playerGUIPrf* header = playerGUIPrf::instance;
    if (header && header->gameObject()->activeInHierarchy()) header->SetDataFastReward(params);
}

std::vector<M_ItemRes> HandleAdventure::readRewards(const engine::ParamObject& params) {
    std::vector<M_ItemRes> rewards;
    const engine::ParamArray* list = params.tryGetArray("list");
    DATA_FAIL_IF(!list, rewards, "fast reward claim without a reward list");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject* entry = list->at(i).object();
        M_ItemRes reward;
        reward.id = entry ? entry->getText("id") : std::string();
        if (reward.id.empty()) {
            engine::log::error("fast reward claim: entry ", i, " names no reward; left out");
            continue;
        }
        reward.amount = entry->tryGetLong("amount").value_or(1);
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

void HandleAdventure::handleGetFastReward(const engine::ParamObject& params) {
    if (params.getShort("ec") != 0) enableUse();
    if (!succeeded("fast reward claim", params)) return;
    const std::vector<M_ItemRes> rewards = readRewards(params);
    enableUse();
    if (GameManager::instance && !rewards.empty()) {
        GameManager::instance->showRewardPrf(
            rewards, nullptr,
            [] {
                if (TutorialManage::instance && FastRewardConfirm::instance)
                    FastRewardConfirm::instance->handleTutorial();
            },
            true);
    }
    if (FastRewardConfirm::instance) FastRewardConfirm::instance->refreshData();
}
