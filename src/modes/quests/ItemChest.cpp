/*
 * Draws a point chest in one of three looks and lets the player claim it or see its rewards.
 * SetDataChest stores the chest, points and kind and builds the reward list that ShowBoxReward
 * later turns into tiles; CheckNoticeChest redraws the look when the points change. A claim marks
 * the shared chest as open at once, without waiting for the answer. Update closes the reward box
 * on a press elsewhere.
 */
#include "modes/quests/ItemChest.h"

#include "modes/QuestSendUtil.h"
#include "modes/QuestUI.h"
#include "modes/quests/QuestRules.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/UiBuild.h"

std::string ItemChest::badgeId() const {
    return m_type + "#" + (m_curtChest ? m_curtChest->name : std::string());
}

void ItemChest::showLooks(bool locked, bool ready, bool claimed) {
    ui_build::setShown(btnChestClose, locked);
    ui_build::setShown(btnChestNotice, ready);
    ui_build::setShown(btnChestOpen, claimed);
}

void ItemChest::SetDataChest(std::shared_ptr<M_ChestQuest> chest, int point, std::string kind) {
    // Kind and chest are stored first because badgeId() reads both. A null chest is stored too,
    // and the widgets then stay as they were.
    m_type = std::move(kind);
    m_curtChest = std::move(chest);
    m_point = point;
    if (!m_curtChest) return;
    if (C_Node* badge = noti.get()) badge->Init(badgeId(), "quests#" + m_type, false);
    ui_build::setShown(boxRewardChest, false);
    if (m_curtChest->isOpen)
        ChestOpened();
    else
        CheckNoticeChest(point);
    ui_build::setText(txtPoint, std::to_string(m_curtChest->point));
    m_listItem = quest_rules::rewardObjects(m_curtChest->rewards);
}

void ItemChest::CheckNoticeChest(int point) {
    m_point = point;
    if (!m_curtChest || m_curtChest->isOpen) return;
    // A chest that needs 50 points is locked at 49 and ready at 50.
    const bool ready = point >= m_curtChest->point;
    showLooks(!ready, ready, false);
    quest_rules::setBadge(ready, badgeId());
}

void ItemChest::ChestOpened() {
    showLooks(false, false, true);
}

void ItemChest::OnTouchChestClose() {
    engine::log::debug("quest chest ", badgeId(), ": locked, rewards shown");
    ShowBoxReward();
}

void ItemChest::OnTouchChestOpen() {
    engine::log::debug("quest chest ", badgeId(), ": claimed, rewards shown");
    ShowBoxReward();
}

void ItemChest::OnTouchChestNotice() {
    if (!m_curtChest) return;
    QuestSendUtil::RequestGetRewardChest(m_curtChest->name);
    ChestOpened();
    // With this set, a later CheckNoticeChest returns early instead of drawing the chest as ready
    // again.
    m_curtChest->isOpen = true;
    quest_rules::setBadge(false, badgeId());
    if (QuestUI::instance) QuestUI::instance->pendingChestQuest = m_curtChest;
}

void ItemChest::ShowBoxReward() {
    engine::GameObject* box = boxRewardChest.get();
    if (!box) return;
    box->setActive(true);
    isShow = true;
    quest_rules::makeRewardTiles(box->transform(), itemReward, m_listItem, false, false);
}

bool ItemChest::pressIsOnBox(engine::Vec2 screenPoint) {
    const engine::GameObject* box = boxRewardChest.get();
    engine::EventSystem::raycastAll(screenPoint, hits_);
    for (const engine::RaycastResult& hit : hits_) {
        const engine::GameObject* object = hit.gameObject.get();
        // Objects inside the box count as the box, so a press on its contents keeps it open. box
        // must not be null here, which Update checks before calling.
        if (object && (object == box || object->transform()->isChildOf(*box->transform())))
            return true;
    }
    return false;
}

void ItemChest::Update() {
    engine::GameObject* box = boxRewardChest.get();
    if (!box || !box->activeSelf()) return;
    engine::Vec2 press{};
    // Only the first touch counts, and only in the frame it begins; otherwise a mouse press is
    // tried.
    if (engine::Input::touchCount() > 0 &&
        engine::Input::getTouch(0).phase == engine::TouchPhase::Began)
        press = engine::Input::getTouch(0).position;
    else if (engine::Input::getMouseButtonDown(0))
        press = engine::Input::mousePosition();
    else
        return;
    if (!pressIsOnBox(press)) box->setActive(false);
}
