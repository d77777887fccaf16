/*
 * Fills a row of the all-time tab from a shared quest and opens the page of a community quest.
 * SetDataQuest uses the step at idxDisplay for the target and texts, and either hides a claimed
 * row or draws its progress and badge. OnTouchImComplete looks the stored quest up in a fixed
 * table, so SetDataQuest has to run first for the button to act.
 */
#include "modes/quests/ItemAllTimeQuest.h"

#include <string_view>

#include "connection/Community.h"
#include "connection/ExternalPages.h"
#include "modes/QuestUI.h"
#include "modes/quests/QuestRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

constexpr std::string_view kTextOnlyQuest = "all5";

struct CommunityQuest {
    std::string_view id;
    std::string_view page;
    const char* badge;  // null: none to switch off
};

constexpr CommunityQuest kCommunityQuests[] = {
    {"all14", ExternalPages::kCommunityGroup, nullptr},
    {"all15", ExternalPages::kCommunitySocial, "btn_community#facebook"},
    {"all16", ExternalPages::kCommunityForum, "btn_community#reddit"},
    {"all17", ExternalPages::kCommunityChat, "btn_community#discord"},
};

template <class T>
const T* at(const std::vector<T>& list, int index) {
    // The size is cast to int so that a negative index compares as negative; a list of 3 accepts 0
    // to 2. The pointer leads into the list, so it holds only while the list is unchanged.
    return index >= 0 && index < static_cast<int>(list.size())
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

int ItemAllTimeQuest::target() const {
    const int* found = m_currQuest ? at(m_currQuest->condition, m_currQuest->idxDisplay) : nullptr;
    return found ? *found : 0;
}

std::string ItemAllTimeQuest::displayText() const {
    const std::string* found =
        m_currQuest ? at(m_currQuest->display, m_currQuest->idxDisplay) : nullptr;
    return found ? *found : std::string();
}

void ItemAllTimeQuest::SetDataQuest(std::shared_ptr<M_Quest> quest) {
    if (!quest) return;
    // Built before the move below, which leaves quest empty.
    const std::string badge = "all_time#" + quest->id;
    bindBadge(badge, "quests#all_time");
    m_currQuest = std::move(quest);
    M_Quest& shown = *m_currQuest;
    if (shown.isComplete) {
        SetDisableQuest();
        ui_build::setShown(btnInComplete, false);
        gameObject()->setActive(false);
        if (engine::Image* bar = fillImage.get()) bar->setFillAmount(1.0f);
        isCollected = true;
        isComplete = false;
    } else {
        showProgress(shown.countComplete, target(), btnInComplete.get());
        // With a count of 3 and the display text "10" the line reads "3/10"; the text-only quest
        // shows its display text alone.
        ui_build::setText(txtTimeLine,
                          shown.id == kTextOnlyQuest
                              ? displayText()
                              : std::to_string(shown.countComplete) + "/" + displayText());
        quest_rules::setBadge(isComplete, badge);
    }
    ui_build::setText(txtDesc, quest_rules::replaceFirstBracket(
                                   GameManager::Translate(shown.description), displayText()));
    // Done after the target and texts are drawn and before the rewards are picked, so a unique
    // quest takes its tiles from the first reward step. The write goes into the shared quest.
    if (shown.unique_quest) shown.idxDisplay = 0;
    const std::vector<M_ItemRes>* step = at(shown.rewards, shown.idxDisplay);
    m_listItem = step ? quest_rules::rewardObjects(*step) : RewardConditions::RewardList{};
    if (engine::GameObject* tiles = nodeContentReward.get())
        quest_rules::makeRewardTiles(tiles->transform(), itemReward, m_listItem, true, true);
}

void ItemAllTimeQuest::OnTouchImComplete() {
    if (!m_currQuest) return;
    for (const CommunityQuest& community : kCommunityQuests) {
        if (community.id != m_currQuest->id) continue;
        Community::visit(community.page, m_currQuest->id, community.badge);
        if (QuestUI::instance) QuestUI::instance->CloseBox();
        return;
    }
}
