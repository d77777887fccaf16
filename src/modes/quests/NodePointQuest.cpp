/*
 * Fills a tab with quest rows and point chests from one table, applies later claims in place and
 * runs the countdown. kind() picks the definitions and the badge names, while barFill() gives the
 * scale of the points bar, so the fill itself is shared by both tabs. dictQuestUI and
 * m_listChestUI hold what was made until OnDisable, and the claim methods work only on what they
 * find there. The subclasses own the countdown: the daily one asks QuestUI for a reset one frame
 * after time runs out, the weekly one comes to rest at zero.
 */
#include "modes/quests/NodePointQuest.h"

#include <algorithm>
#include <cmath>

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "modes/M_Quest.h"
#include "modes/QuestUI.h"
#include "modes/quests/ItemChest.h"
#include "modes/quests/ItemPointQuest.h"
#include "modes/quests/QuestRules.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

bool listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

void NodePointQuest::SetDataNode(const M_TableQuest& table) {
    ui_build::setShown(boxTimeline, true);
    ui_build::setShown(boxTimeRefresh, true);
    m_tableQuest = table;
    QuickFunction::removeAllChildren(NodeContentQuest.get());
    QuickFunction::removeAllChildren(nodeChestContent.get());
    clock = static_cast<float>(table.timeRefresh);
    // Keys are not negative while time is left, so -1 forces the first text after a fill.
    shownKey_ = -1;
    const auto* quests =
        GameManager::instance ? GameManager::instance->dictQuest.find(kind()) : nullptr;
    dictQuestUI.clear();
    m_lstQuest.clear();
    if (quests) {
        m_lstQuest = *quests;
        for (const auto& quest : m_lstQuest) {
            if (!quest) continue;
            const auto state = std::find_if(
                table.lstInComplete.begin(), table.lstInComplete.end(),
                [&](const M_QuestInComplete& entry) { return entry.idQuest == quest->id; });
            if (state != table.lstInComplete.end()) quest->countComplete = state->count;
            // Assigned both ways, since the quest object is shared with GameManager: a quest
            // claimed under an earlier table becomes open again when the new one does not list it.
            quest->isComplete = listed(table.lstComplete, quest->id);
            engine::GameObject* made =
                itemQuestPrf
                    ? engine::Instantiate(itemQuestPrf, NodeContentQuest.get()->transform())
                    : nullptr;
            auto* row = made ? made->getComponent<ItemPointQuest>() : nullptr;
            // A quest without a usable row is skipped and the rest of the fill goes on; claims for
            // its id then do nothing.
            if (!row) continue;
            row->SetDataQuest(quest);
            dictQuestUI.tryAdd(quest->id, row);
        }
    }
    m_listChestUI.clear();
    for (const auto& chest : table.lstChest) {
        if (!chest) continue;
        // The table is const but its chests are shared objects, so this marks the chest for every
        // holder. It only ever sets the flag here; a chest already open stays open.
        if (listed(table.chestComplete, chest->name)) chest->isOpen = true;
        engine::GameObject* made =
            itemChest ? engine::Instantiate(itemChest, nodeChestContent.get()->transform())
                      : nullptr;
        auto* shown = made ? made->getComponent<ItemChest>() : nullptr;
        if (!shown) continue;
        shown->SetDataChest(chest, table.currPoint, kindName());
        m_listChestUI.emplace_back(shown);
    }
    showPoints(table.currPoint);
    if (engine::ScrollRect* scroll = scrollQuest.get()) scroll->setVerticalNormalizedPosition(1.0f);
    // Has to follow the loop that makes the rows, because it sorts only those already in
    // dictQuestUI.
    UpQuestToFirst();
    onFilled();
}

void NodePointQuest::showPoints(int point) {
    ui_build::setText(txtCurrentPoint, std::to_string(point));
    // The bar rules can pass 1, as 100 weekly points give 1.005, so the result is cut to the range
    // 0 to 1 here.
    if (engine::Image* bar = fillImage.get())
        bar->setFillAmount(std::clamp(barFill(point), 0.0f, 1.0f));
}

void NodePointQuest::UpQuestToFirst() {
    // Each ready row is moved to the top in turn, so the last one visited ends up first.
    for (const auto& [id, row] : dictQuestUI) {
        if (ItemPointQuest* shown = row.get(); shown && shown->isReady())
            shown->transform()->setAsFirstSibling();
    }
}

void NodePointQuest::UpdateQuestUI(const std::string& questId, int point) {
    const auto* found = dictQuestUI.find(questId);
    ItemPointQuest* row = found ? found->get() : nullptr;
    // With no row for the id nothing changes, not even the stored total.
    if (!row) return;
    // The point value is the new total and replaces the old one; it is not added to it.
    m_tableQuest.currPoint = point;
    row->ShowClaimed();
    row->transform()->setAsLastSibling();
    showPoints(point);
    quest_rules::setBadge(false, kindName() + "#" + questId);
    UpdateChest(point);
}

void NodePointQuest::UpdateChest(int point) {
    for (const auto& chest : m_listChestUI)
        if (ItemChest* shown = chest.get()) shown->CheckNoticeChest(point);
}

RewardConditions::RewardList NodePointQuest::GetRewardChest(const std::string& chestName,
                                                            std::int32_t kind) {
    RewardConditions::RewardList rewards;
    const auto* chests =
        GameManager::instance ? GameManager::instance->dictQuestChest.find(kind) : nullptr;
    if (!chests) return rewards;
    const auto chest = std::find_if(chests->begin(), chests->end(), [&](const auto& entry) {
        return entry && entry->name == chestName;
    });
    // An unknown kind or chest name gives an empty list, which UpdateChestUI takes as a reason to
    // show no popup.
    if (chest == chests->end()) return rewards;
    for (DisplayRecord& record : QuickFunction::GetListObjectItem((*chest)->rewards)) {
        // Each record is a variant. The visit moves whatever it holds into a shared object of that
        // same type, so the popup list owns its entries.
        std::visit(
            [&](auto& shown) {
                rewards.push_back(
                    std::make_shared<std::decay_t<decltype(shown)>>(std::move(shown)));
            },
            record);
    }
    return rewards;
}

void NodePointQuest::UpdateChestUI(const std::string& chestName, std::int32_t kind) {
    const RewardConditions::RewardList rewards = GetRewardChest(chestName, kind);
    if (!rewards.empty() && GameManager::instance)
        GameManager::instance->showRewardPrf(rewards, nullptr, {}, true, false);
}

// Stops the daily countdown and lets go of rows and chests; the next SetDataNode builds them
// again.
void NodePointQuest::OnDisable() {
    clock = -1.0f;
    dictQuestUI.clear();
    m_listChestUI.clear();
}

bool NodePointQuest::clockChanged(long long key) {
    if (key == shownKey_) return false;
    shownKey_ = key;
    return true;
}

float NodeDailyQuest::barFill(int point) const {
    return quest_rules::dailyBarFill(point);
}

// The end of the countdown takes two frames. The frame that brings the clock below 0 sets it to -1
// and raises isRequest; the next one lands in the last branch and calls for the reset. A fill with
// time left in between lowers isRequest again, and the reset is not sent.
void NodeDailyQuest::Update() {
    if (clock > -1.0f) {
        clock -= engine::Time::deltaTime();
        if (clock < 0.0f) {
            clock = -1.0f;
            isRequest = true;
        } else {
            if (clockChanged(static_cast<long long>(clock)))
                ui_build::setText(txtTimeRefresh, C_Util::TimeStampRange(clock, "HH:mm:ss"));
            isRequest = false;
        }
    } else if (isRequest) {
        // Lowered before the call, so later frames at -1 do not repeat the request while its
        // answer is awaited.
        isRequest = false;
        if (QuestUI::instance) QuestUI::instance->ResetDataQuestLocal();
    }
}

float NodeWeeklyQuest::barFill(int point) const {
    return quest_rules::weeklyBarFill(point);
}

void NodeWeeklyQuest::OnEnable() {
    // Only the first enable starts the timer; after that onFilled does, once a table brings a
    // positive time.
    if (shownOnce_) return;
    shownOnce_ = true;
    timerIsRunning = true;
}

void NodeWeeklyQuest::onFilled() {
    if (clock > 0.0f) timerIsRunning = true;
}

void NodeWeeklyQuest::Update() {
    if (!timerIsRunning) return;
    if (clock > 0.0f) {
        // At 10.6 seconds left the key is 21 and the text ends in 11; at 10.4 the key is 20 and
        // the text ends in 10.
        clock -= engine::Time::deltaTime();
        // The text rounds its seconds, so it changes on every half second.
        if (clockChanged(static_cast<long long>(std::floor(clock * 2.0f))))
            ui_build::setText(txtTimeRefresh, quest_rules::weeklyClock(clock));
    } else {
        // Clears a remainder below zero, or the -1 left by OnDisable. The text stays as it was
        // last written.
        clock = 0.0f;
        timerIsRunning = false;
    }
}
