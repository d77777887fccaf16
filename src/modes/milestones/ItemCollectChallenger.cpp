/*
 * Shows one challenge of a stage and lets the player collect its reward. SetArea, then SetData,
 * give the row the three numbers that identify the challenge both in its badge id and in the
 * collect request. The player's status selects the visible widgets, and saveReward selects the
 * reward that LoadItem draws. OnTouchCollect sends the request and switches the row to collected
 * without waiting for the answer.
 */
#include "modes/milestones/ItemCollectChallenger.h"

#include <memory>

#include "connection/AvaPrf.h"
#include "data/QuickFunction.h"
#include "modes/campaign/RewardIcon.h"
#include "modes/milestones/ItemChallenger.h"
#include "modes/milestones/MilestoneSendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/C_Enum.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/RepresentManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

namespace {

using Represent = C_Enum::Represent;
using Status = C_Enum::STATUS_CHALLENGER;

// The status arrives as a plain number, so the enum value is cast for the comparison.
bool isStatus(const M_UserMilestone& player, Status status) {
    return player.statusMilestone == static_cast<std::int32_t>(status);
}

/// Kinds a challenge reward may show as.
bool isPayable(Represent kind) {
    // A kind not listed here gets no icon, so a new reward kind must be added before rows can show
    // it.
    switch (kind) {
        case Represent::MONEY:
        case Represent::SPECIAL_ITEM:
        case Represent::FRAGMENT_HERO:
        case Represent::RES:
        case Represent::HERO:
        case Represent::WEAPON:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Area 2, stage 1, challenge 0 gives "area_2_play_1_item_0". SetData and OnTouchCollect must build
// the same id, or a collect would not clear the notice that SetData raised.
std::string ItemCollectChallenger::challengeBadge(int area, int stage, int challenge) {
    return "area_" + std::to_string(area) + "_play_" + std::to_string(stage) + "_item_" +
           std::to_string(challenge);
}

// The result refers into the challenge passed in, so it must not outlive that object.
const M_ItemRes& ItemCollectChallenger::rewardFor(const M_WoLChallenges& challenge,
                                                  const M_UserMilestone& player) {
    return player.saveReward == 1 ? challenge.reward1 : challenge.reward2;
}

void ItemCollectChallenger::SetData(const M_WoLChallenges& challenge, const M_UserMilestone& player,
                                    int index) {
    const std::string badgeId = challengeBadge(m_area, m_stage, index);
    if (C_Node* badge = noti.get())
        badge->Init(badgeId, ItemChallenger::stageBadge(m_area, m_stage), false);
    // The notice is raised only for a collectable challenge; filling the row with any other status
    // reports false for the same id.
    if (NotiManager::instance)
        NotiManager::instance->RecNoti(isStatus(player, Status::CAN_RECEIVE), {badgeId});
    m_challenge = index;
    // Both reached states share the active box and the player's profile; they differ in showing
    // the collect button or the collected text. A status that is neither of these nor IMCOMPLETE
    // leaves the widgets as they were.
    const bool reached =
        isStatus(player, Status::CAN_RECEIVE) || isStatus(player, Status::ALREADY_RECEIVED);
    if (reached) {
        const bool collectable = isStatus(player, Status::CAN_RECEIVE);
        ui_build::setShown(boxDisable, false);
        ui_build::setShown(boxActive, true);
        ui_build::setShown(btnIncomplete, false);
        ui_build::setShown(btnCollect, collectable);
        ui_build::setShown(txtComplected, !collectable);
        SetDataUser(player);
    } else if (isStatus(player, Status::IMCOMPLETE)) {
        ui_build::setShown(boxDisable, true);
        ui_build::setShown(boxActive, false);
        ui_build::setShown(btnIncomplete, true);
        ui_build::setShown(btnCollect, false);
        ui_build::setShown(txtComplected, false);
        ui_build::setShown(txtDisable, true);
    }
    ui_build::setText(txtDesc, GameManager::Translate(challenge.desc));
    const M_ItemRes& reward = rewardFor(challenge, player);
    // The list is rebuilt on each fill and holds one reward at most. For a kind that is not
    // payable it stays empty, and LoadItem then just clears the old icons.
    m_listItem.clear();
    if (isPayable(RepresentManager::fromID(reward.id))) m_listItem.push_back(reward);
    LoadItem(m_listItem);
}

void ItemCollectChallenger::SetDataUser(const M_UserMilestone& player) {
    if (AvaPrf* avatar = avatarPref.get()) {
        avatar->setData(player.avaId);
        avatar->SetLevel(static_cast<std::int32_t>(player.level));
    }
    // The name is shortened by the same rule as in the stage rows of the area panel.
    ui_build::setText(txtName, ItemChallenger::shortName(player.uName));
}

void ItemCollectChallenger::LoadItem(const std::vector<M_ItemRes>& rewards) {
    engine::GameObject* box = boxContentReward.get();
    if (!box) return;
    QuickFunction::removeAllChildren(box);
    for (const M_ItemRes& reward : rewards) {
        engine::GameObject* made = engine::Instantiate(itemRewardPref, box->transform());
        auto* icon = made ? made->getComponent<rewardPrf>() : nullptr;
        if (!icon) continue;
        RewardIcon::fill(*icon, reward);
        // The copy lets the info popup differ from the icon: a hero reward with amount 5 fills the
        // icon with 5 but opens the popup with 1. The click handler captures the copy by value
        // because it runs long after the loop's reference has ended.
        M_ItemRes info = reward;
        if (RepresentManager::fromID(reward.id) == Represent::HERO) info.amount = 1;
        icon->onClickEvent = [info] {
            if (GameManager::instance) GameManager::instance->ShowItem_Info(info);
        };
    }
}

void ItemCollectChallenger::OnTouchCollect() {
    ENGINE_LOG_DEV("milestone collect: area ", m_area, " stage ", m_stage, " challenge ",
                   m_challenge);
    // Each number is -1 until SetArea and SetData have set it; a row not yet filled sends nothing.
    if (m_area == -1 || m_stage == -1 || m_challenge == -1) return;
    MilestoneSendUtil::RequestGetReward(m_area, m_stage, m_challenge);
    // Hiding the button at once keeps a second tap from sending the request again. The next
    // SetData sets these widgets from the status it receives.
    ui_build::setShown(btnCollect, false);
    ui_build::setShown(txtComplected, true);
    if (NotiManager::instance)
        NotiManager::instance->RecNoti(false, {challengeBadge(m_area, m_stage, m_challenge)});
}

void ItemCollectChallenger::OnTouchInComplete() {
    ENGINE_LOG_DEV("milestone challenge not reached: ", m_challenge);
}
