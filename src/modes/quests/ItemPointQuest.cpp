/*
 * Fills a daily or weekly quest row and sends the player to where the quest is done. SetDataQuest
 * draws either the claimed look or the progress, then the description and points; weekly() picks
 * the badge and whether the target is put into the description. The stored quest is also where
 * OnTouchGoToScene reads its keyword.
 */
#include "modes/quests/ItemPointQuest.h"

#include "modes/QuestUI.h"
#include "modes/quests/QuestRules.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

int ItemPointQuest::target() const {
    return m_currQuest && !m_currQuest->condition.empty() ? m_currQuest->condition.front() : 0;
}

void ItemPointQuest::SetDataQuest(std::shared_ptr<M_Quest> quest) {
    m_currQuest = std::move(quest);
    if (!m_currQuest) return;
    const std::string badge = badgeKind() + "#" + m_currQuest->id;
    if (weekly()) bindBadge(badge, "quests#weekly");
    if (m_currQuest->isComplete) {
        ShowClaimed();
    } else {
        showProgress(m_currQuest->countComplete, target(), btnAdvance.get());
        ui_build::setText(txtTimeLine, std::to_string(m_currQuest->countComplete) + "/" +
                                           std::to_string(target()));
        if (weekly()) quest_rules::setBadge(isComplete, badge);
    }
    const std::string term = GameManager::Translate(m_currQuest->description);
    ui_build::setText(
        txtDes, weekly() ? quest_rules::replaceFirstBracket(term, std::to_string(target())) : term);
    const auto& rewards = m_currQuest->rewards;
    // Both levels are checked because front() on an empty vector is undefined; a quest without
    // rewards shows no points.
    const bool hasReward = !rewards.empty() && !rewards.front().empty();
    ui_build::setText(txtPoint, hasReward ? std::to_string(rewards.front().front().amount) : "");
    if (!weekly()) {
        bindBadge(badge, "quests#daily");
        // A claimed row gets here with isComplete false from ShowClaimed, so its daily badge is
        // set to off.
        quest_rules::setBadge(isComplete, badge);
    }
}

void ItemPointQuest::ShowClaimed() {
    SetDisableQuest();
    ui_build::setShown(btnAdvance, false);
    if (engine::Image* bar = fillImage.get()) bar->setFillAmount(1.0f);
    isCollected = true;
    isComplete = false;
}

void ItemPointQuest::OnTouchGoToScene() {
    engine::log::debug("quest go ", m_currQuest ? m_currQuest->keyword : std::string());
    // While a tutorial runs, the tap neither closes the quest screen nor leads anywhere.
    if (TutorialManage::instance || !m_currQuest) return;
    if (QuestUI::instance) QuestUI::instance->CloseBox();
    quest_rules::goToScene(m_currQuest->keyword, weekly());
}
