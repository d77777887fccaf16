/*
 * Fills one friend row from an M_Friend and turns its taps into requests. SetDataItem stores a
 * copy of the friend, and the tap handlers and the badge id read that copy, so it has to run
 * before a tap can do anything for a friend. A heart tap sends its request, then updates the
 * button, the stored flag and the badge, and hands the changed friend to FriendUI. An attack first
 * passes the tutorial check, then records the opponent in GameManager before asking for the battle
 * setup scene.
 */
#include "social/ItemFriendList.h"

#include "battle/BattleSetupSendUtil.h"
#include "connection/AvaPrf.h"
#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "social/CampaignStage.h"
#include "social/FriendSendUtil.h"
#include "social/FriendUI.h"
#include "social/FriendWidgets.h"

using friend_widgets::recBadge;
using friend_widgets::setInteractable;

namespace {

/// The offline fight waits for the campaign tutorial: its confirm leads to the campaign.
void showTutorialNotice() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    manager->showDialogConfirm(GameManager::Translate("LB_Tut_noti"), nullptr,
                               [] {
                                   // The dialog may be confirmed much later, so each instance is
                                   // looked up again here instead of being captured. The friend
                                   // window is hidden before the adventure and campaign views are
                                   // shown.
                                   if (FriendUI::instance)
                                       FriendUI::instance->gameObject()->setActive(false);
                                   if (playerGUIPrf::instance)
                                       playerGUIPrf::instance->showAdventure(true);
                                   if (UiManager::instance) UiManager::instance->showCampaign(true);
                               },
                               {});
}

}  // namespace

std::string ItemFriendList::badgeIdOf(std::int64_t uid) {
    return "friends_sar_" + std::to_string(uid);
}

// Before SetDataItem there is no friend, and the id falls back to "friends_sar_0".
std::string ItemFriendList::badgeId() const {
    return badgeIdOf(m_friend ? m_friend->uid : 0);
}

void ItemFriendList::SetDataItem(const M_Friend& player) {
    // Stored first because badgeId() below reads m_friend; otherwise the badge would be registered
    // under the previous friend's id.
    m_friend = player;
    if (C_Node* node = noti.get()) node->Init(badgeId(), kBadgeParent, true);
    friend_widgets::showAvatar(prefAvatar, player);
    // Player names are free text, so markup in them is escaped and shows as typed.
    ui_build::setText(name, engine::escapeRichText(player.name));
    ui_build::setText(server, "Server: " + std::to_string(player.sid));
    ui_build::setText(campaign, CampaignStage::shown(player.campaign));
    ui_build::setText(power, C_Util::formatMoneyByText(player.power));
    // A time of 0 means the friend is online now; other values are shown as a relative time.
    ui_build::setText(time, player.time == 0 ? GameManager::Translate("LB_Online")
                                             : C_Util::CaculateRelativeTime(player.time));
    setInteractable(btnSend, player.send);
    setInteractable(btnReceive, player.receive);
    setInteractable(btnAttack, true);
    // One badge covers both hearts, so it is on while either can still be used: send false and
    // receive true keeps it on.
    recBadge(badgeId(), player.send || player.receive);
}

// Sends a heart and marks it as sent without waiting for the result. SendReceive mirrors this for
// the other heart.
void ItemFriendList::SendHead() {
    if (!m_friend) return;
    FriendSendUtil::SendHeadToFriend(m_friend->uid);
    setInteractable(btnSend, false);
    m_friend->send = false;
    // Sending is now done, so only a heart still waiting to be received can keep the badge on.
    recBadge(badgeId(), m_friend->receive);
    // Passes on the copy with send already cleared, so this has to stay after the flag change.
    if (FriendUI::instance) FriendUI::instance->keepFriend(*m_friend);
}

void ItemFriendList::SendReceive() {
    if (!m_friend) return;
    FriendSendUtil::ReceiveHeadFromFriend(m_friend->uid);
    setInteractable(btnReceive, false);
    m_friend->receive = false;
    // The reverse case: the badge stays on only if a heart can still be sent.
    recBadge(badgeId(), m_friend->send);
    if (FriendUI::instance) FriendUI::instance->keepFriend(*m_friend);
}

// Changes only this row's state: unlike the single heart taps, it sends no request and does not
// call keepFriend, so the caller has to take care of both.
void ItemFriendList::DisableButton() {
    setInteractable(btnSend, false);
    setInteractable(btnReceive, false);
    if (m_friend) {
        m_friend->send = false;
        m_friend->receive = false;
    }
    recBadge(badgeId(), false);
}

void ItemFriendList::OnTouchShowProfile() {
    if (m_friend && GameManager::instance)
        GameManager::instance->ShowPlayerProfile(m_friend->uid, true);
}

// The tutorial check comes before the friend check, so an unfinished tutorial shows the notice
// even on a row without a friend.
void ItemFriendList::OnTouchAttack() {
    if (TutorialManage::instance &&
        !TutorialManage::instance->CheckEndTut(C_Enum::TUTORIAL::FULL_CAMPAIGN_1)) {
        showTutorialNotice();
        return;
    }
    if (!m_friend) {
        engine::log::warn("friend row without a friend: no attack");
        return;
    }
    // The battle type and the opponent's id are stored before the scene request, so they are in
    // place by the time the request goes out.
    if (GameManager* manager = GameManager::instance) {
        manager->typeBattle = static_cast<std::int32_t>(C_Enum::ETeamType::PVP_OFFLINE);
        manager->m_uidFriendOffline = m_friend->uid;
    }
    BattleSetupSendUtil::RequestLoadBattleSetupScene(
        std::to_string(static_cast<std::int32_t>(C_Enum::ETeamType::PVP_OFFLINE)), m_friend->uid);
    if (GameManager::instance) GameManager::instance->showLoading(TypeLoading::LoadingIcon);
}

// Builds the row in code and wires its references. The texts and the avatar stay unfilled until
// SetDataItem runs.
engine::GameObject* ItemFriendList::build(const engine::Template&) {
    using namespace profile_widgets;
    engine::GameObject* root = panel("ItemFriendList", {700.0f, 96.0f});
    friend_widgets::setBacking(*root);
    auto* row = root->addComponent<ItemFriendList>();
    row->prefAvatar = friend_widgets::addAvatar(*root, {{-300.0f, 0.0f}, {120.0f, 120.0f}});
    row->name = label(*root, "name", {{-130.0f, 26.0f}, {200.0f, 30.0f}});
    row->server = label(*root, "server", {{-130.0f, -4.0f}, {200.0f, 26.0f}});
    row->time = label(*root, "time", {{-130.0f, -32.0f}, {200.0f, 26.0f}});
    row->campaign = label(*root, "campaign", {{40.0f, 18.0f}, {120.0f, 30.0f}});
    row->power = label(*root, "power", {{40.0f, -18.0f}, {120.0f, 30.0f}});
    // Adds a 66 by 60 button centred at x and binds its tap to a method of this row. Centres are
    // 70 apart, which leaves a gap of 4 between neighbours.
    const auto addButton = [&](const char* name, const char* caption, float x,
                               void (ItemFriendList::*method)()) {
        engine::Button* pressed = ui_build::imageButton(
            root->transform(), name, placed({{x, 0.0f}, {66.0f, 60.0f}}), caption);
        pressed->onClick().add(bind(row, method));
        friend_widgets::setInteractable(pressed, true);
        return pressed;
    };
    // The result is not kept because no other method changes the profile button.
    addButton("btnProfile", "LB_Profile", 100.0f, &ItemFriendList::OnTouchShowProfile);
    row->btnSend = addButton("btnSend", "LB_Send", 170.0f, &ItemFriendList::SendHead);
    row->btnReceive = addButton("btnReceive", "LB_Receive", 240.0f, &ItemFriendList::SendReceive);
    row->btnAttack = addButton("btnAttack", "LB_Attack", 310.0f, &ItemFriendList::OnTouchAttack);
    row->noti = child(*root, "noti", {{340.0f, 40.0f}, {16.0f, 16.0f}})->addComponent<C_Node>();
    return root;
}
