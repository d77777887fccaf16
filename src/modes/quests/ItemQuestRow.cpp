/*
 * Switches a quest row between its looks by toggling one shared set of child objects. showProgress
 * draws an unclaimed row and works out from the count whether it is ready; SetDisableQuest draws
 * the claimed one. OnTouchCollect only sends a request, so the row keeps its look until one of
 * those two runs again.
 */
#include "modes/quests/ItemQuestRow.h"

#include "modes/QuestSendUtil.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/UiBuild.h"

// Changes only what is visible: isComplete and isCollected keep their values, so isReady() answers
// as before.
void ItemQuestRow::SetDisableQuest() {
    ui_build::setShown(disableQuest, true);
    ui_build::setShown(btnCollect, false);
    ui_build::setShown(txtComplete, true);
    ui_build::setShown(txtCompleted, true);
    ui_build::setShown(txtTimeLine, false);
}

void ItemQuestRow::OnTouchCollect() {
    if (!m_currQuest) return;
    engine::log::debug("quest collect ", m_currQuest->id);
    QuestSendUtil::RequestGetRewardQuest(m_currQuest->id);
}

void ItemQuestRow::showProgress(int count, int target, engine::Button* goButton) {
    isCollected = false;
    ui_build::setShown(disableQuest, false);
    ui_build::setShown(txtComplete, false);
    ui_build::setShown(txtCompleted, false);
    // The cap keeps overshoot at a full bar: 3 of 4 gives 0.75, 9 of 4 gives 1. A target of 0 or
    // less also counts as full, which avoids the division.
    if (engine::Image* bar = fillImage.get())
        bar->setFillAmount(target > 0 ? std::min(1.0f, static_cast<float>(count) / target) : 1.0f);
    ui_build::setShown(txtTimeLine, true);
    // Each call lifts this row above its siblings, so rows drawn one after another end up in
    // reverse order.
    transform()->setAsFirstSibling();
    isComplete = count >= target;
    ui_build::setShown(btnCollect, isComplete);
    if (goButton) goButton->gameObject()->setActive(!isComplete);
    if (isComplete) {
        ui_build::setShown(txtTimeLine, false);
        ui_build::setShown(txtComplete, true);
    }
}

void ItemQuestRow::bindBadge(const std::string& id, const std::string& parent) {
    if (C_Node* badge = noti.get()) badge->Init(id, parent, false);
}
