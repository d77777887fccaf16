/*
 * Fills the all-time list from a server table and the quest definitions, then counts its time
 * down. SetDataNode writes the server's progress into the definition objects, makes a row for each
 * and orders the rows. UpdateQuestUI later redraws a single row after a claim, finding it by id in
 * dictQuestUI, which is filled only between SetDataNode and the next OnDisable. Update works on
 * the clock that the fill sets and is idle at -1.
 */
#include "modes/quests/NodeAllTimeQuest.h"

#include <algorithm>

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "modes/M_Quest.h"
#include "modes/QuestUI.h"
#include "modes/quests/ItemAllTimeQuest.h"
#include "modes/quests/QuestRules.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

constexpr const char* kFirstQuest = "all5";

}  // namespace

void NodeAllTimeQuest::SetDataNode(const M_TableQuest& table) {
    m_tableQuest = table;
    QuickFunction::removeAllChildren(NodeContentQuest.get());
    clock = static_cast<float>(table.timeRefresh);
    // No running clock gives second -1, so the next Update writes the text even if the new time
    // equals the old one.
    shownSecond_ = -1;
    dictQuestUI.clear();
    m_lstQuest.clear();
    const auto* quests = GameManager::instance ? GameManager::instance->dictQuest.find(2) : nullptr;
    // The copied list points to the same quest objects as GameManager, so the progress written
    // below shows through both.
    if (quests) m_lstQuest = *quests;
    for (const auto& quest : m_lstQuest) {
        if (!quest) continue;
        const auto state = std::find_if(
            table.lstInComplete.begin(), table.lstInComplete.end(),
            [&](const M_QuestInComplete& entry) { return entry.idQuest == quest->id; });
        // The quest object outlives a fill, so a completion left from an earlier table has to be
        // cleared first.
        quest->isComplete = false;
        if (state != table.lstInComplete.end()) {
            quest->countComplete = state->count;
            const int steps = static_cast<int>(quest->condition.size());
            // idxDisplay counts claimed steps. With 3 conditions, a value of 1 shows the step at
            // index 1; a value of 3 means all are claimed, so the quest is complete and index 2,
            // the last valid one, is kept.
            if (state->idxDisplay < steps) {
                quest->idxDisplay = state->idxDisplay;
            } else {
                quest->isComplete = true;
                quest->idxDisplay = state->idxDisplay - 1;
            }
        }
        if (std::find(table.lstComplete.begin(), table.lstComplete.end(), quest->id) !=
            table.lstComplete.end())
            quest->isComplete = true;
        engine::GameObject* made =
            itemQuestPrf ? engine::Instantiate(itemQuestPrf, NodeContentQuest.get()->transform())
                         : nullptr;
        auto* row = made ? made->getComponent<ItemAllTimeQuest>() : nullptr;
        if (!row) continue;
        row->SetDataQuest(quest);
        dictQuestUI.tryAdd(quest->id, row);
    }
    // This comes before the loop over ready rows: each of those is then put first in turn, so they
    // all end above this row, the last one visited on top.
    if (const auto* first = dictQuestUI.find(kFirstQuest); first && first->get())
        first->get()->transform()->setAsFirstSibling();
    for (const auto& [id, row] : dictQuestUI) {
        if (ItemAllTimeQuest* shown = row.get(); shown && shown->isReady())
            shown->transform()->setAsFirstSibling();
    }
    if (engine::ScrollRect* scroll = scrollQuest.get()) scroll->setVerticalNormalizedPosition(1.0f);
}

void NodeAllTimeQuest::UpdateQuestUI(const std::string& questId) {
    const auto* found = dictQuestUI.find(questId);
    ItemAllTimeQuest* row = found ? found->get() : nullptr;
    if (!row || !QuestUI::instance) return;
    const auto quest = QuestUI::instance->GetQuestByType(questId, 2);
    if (!quest) return;
    row->SetDataQuest(quest);
    // Read after SetDataQuest has redrawn the row. A stepped quest whose next step is ready keeps
    // its place and its badge; any other row goes to the end and its badge goes off.
    if (!quest->unique_quest && row->isReady()) return;  // the next step is ready at once
    row->transform()->setAsLastSibling();
    quest_rules::setBadge(false, "all_time#" + questId);
}

// Also forgets the rows, so a claim answered while the tab is off finds none and changes nothing
// here.
void NodeAllTimeQuest::OnDisable() {
    clock = -1.0f;
    dictQuestUI.clear();
}

void NodeAllTimeQuest::Update() {
    if (clock <= -1.0f) return;
    clock -= engine::Time::deltaTime();
    // Below zero the clock goes straight to -1, the idle value, and the text keeps what it last
    // showed.
    if (clock < 0.0f) {
        clock = -1.0f;
        return;
    }
    const auto second = static_cast<long long>(clock);
    // The text is made once per whole second: 59.9 and 59.1 both give 59.
    if (second == shownSecond_) return;
    shownSecond_ = second;
    ui_build::setText(txtTimeRefresh, C_Util::TimeStampRange(clock, "HH:mm:ss"));
}
