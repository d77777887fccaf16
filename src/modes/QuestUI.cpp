/*
 * Runs the quest screen with its daily, weekly and all-time tabs. Opening it asks the server for
 * the tables and selects the daily tab; SetDataQuest later stores the tables and draws the one for
 * currType. Claims first change the stored table and the shared quest configuration, then the
 * matching panel. Hiding the screen drops the tables, so each opening starts from a new request.
 */
#include "modes/QuestUI.h"

#include <algorithm>

#include "data/CacheManager.h"
#include "modes/M_Quest.h"
#include "modes/QuestSendUtil.h"
#include "modes/quests/ItemChest.h"
#include "modes/quests/NodeAllTimeQuest.h"
#include "modes/quests/NodePointQuest.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/playerGUIPrf.h"

QuestUI* QuestUI::instance = nullptr;

// The first screen to wake keeps the role; a second one does not replace it.
void QuestUI::Awake() {
    if (!instance) instance = this;
}

void QuestUI::OnDestroy() {
    // The instance outlives hiding; only a destroyed screen gives it up.
    if (instance == this) instance = nullptr;
}

// The tables are normally empty at this point, so selecting the tab only sets currType and the
// visible panel. The content follows when the tables arrive.
void QuestUI::OnEnable() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->curPopup = kPopupId;
    SendDataQuest();
    OnTouchDaily();
}

void QuestUI::OnDisable() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->curPopup = -1;
    m_tableQuest.clear();
    CacheManager::isEventXmas = false;
}

void QuestUI::SendDataQuest() {
    QuestSendUtil::RequestGetAllQuest();
}

namespace {

// Uses nothing of the screen itself. Without a game manager the reload is skipped, but the request
// still goes out a frame later.
engine::Routine reloadThenAsk() {
    if (GameManager* manager = GameManager::instance) {
        manager->loadConfigQuest();
        manager->loadConfigQuestChest();
    }
    co_await engine::NextFrame();
    QuestSendUtil::RequestGetAllQuest();
}

}  // namespace

void QuestUI::ResetDataQuestLocal() {
    StartCoroutine(reloadThenAsk());
}

NodePointQuest* QuestUI::pointPanel(std::int32_t kind) const {
    if (kind == kDaily) return NodeDailyQuest.get();
    if (kind == kWeekly) return NodeWeeklyQuest.get();
    return nullptr;
}

// Taken by value so that showTab can move the stored tables out and back in without a copy. If the
// current tab has no table, the data is kept but nothing is drawn.
void QuestUI::SetDataQuest(QuestTables tables) {
    m_tableQuest = std::move(tables);
    const auto table = m_tableQuest.find(currType);
    if (table == m_tableQuest.end()) return;
    // The leading :: names the class, because the member of the same name hides it here.
    if (NodePointQuest* panel = pointPanel(currType))
        panel->SetDataNode(table->second);
    else if (::NodeAllTimeQuest* allTime = NodeAllTimeQuest.get())
        allTime->SetDataNode(table->second);
}

// Hands out the shared configuration object, not a copy, so a change made through it is seen by
// everyone who holds that quest.
std::shared_ptr<M_Quest> QuestUI::GetQuestByType(const std::string& questId,
                                                 std::int32_t kind) const {
    const auto* quests =
        GameManager::instance ? GameManager::instance->dictQuest.find(kind) : nullptr;
    if (!quests) return nullptr;
    for (const auto& quest : *quests)
        if (quest && quest->id == questId) return quest;
    return nullptr;
}

// The pointer leads into the table's own list. Removing an entry or replacing the tables makes it
// invalid, so use it at once and do not store it.
M_QuestInComplete* QuestUI::GetQuestInComplete(const std::string& questId, std::int32_t kind) {
    const auto table = m_tableQuest.find(kind);
    if (table == m_tableQuest.end()) return nullptr;
    for (M_QuestInComplete& state : table->second.lstInComplete)
        if (state.idQuest == questId) return &state;
    return nullptr;
}

void QuestUI::RemoveQuestToInComplete(const std::string& questId, std::int32_t kind) {
    const auto table = m_tableQuest.find(kind);
    if (table == m_tableQuest.end()) return;
    auto& states = table->second.lstInComplete;
    const auto found = std::find_if(states.begin(), states.end(),
                                    [&](const auto& state) { return state.idQuest == questId; });
    if (found != states.end()) states.erase(found);
}

void QuestUI::UpdateQuestComplete(const std::string& questId, std::int32_t kind) {
    if (const auto quest = GetQuestByType(questId, kind)) quest->isComplete = true;
}

void QuestUI::UpdateDataQuest(const std::string& questId, std::int32_t kind) {
    const auto table = m_tableQuest.find(kind);
    if (table == m_tableQuest.end()) return;
    if (kind != kAllTime) {
        auto& claimed = table->second.lstComplete;
        // A repeated claim of a daily or weekly quest stops here, which keeps the id from being
        // listed twice.
        if (std::find(claimed.begin(), claimed.end(), questId) != claimed.end()) return;
        claimed.push_back(questId);
        RemoveQuestToInComplete(questId, kind);
        UpdateQuestComplete(questId, kind);
        return;
    }
    const auto quest = GetQuestByType(questId, kind);
    M_QuestInComplete* state = GetQuestInComplete(questId, kind);
    // An all-time claim needs both the configured quest and its progress entry; if either is
    // missing, nothing changes.
    if (!quest || !state) return;
    quest->countComplete = state->count;
    const int steps = static_cast<int>(quest->condition.size());
    if (quest->unique_quest) {
        quest->idxDisplay = 0;
        quest->isComplete = true;
    } else if (state->idxDisplay < steps - 1) {
        quest->idxDisplay = state->idxDisplay + 1;
        ++state->idxDisplay;
    } else {
        quest->idxDisplay = state->idxDisplay;
        quest->isComplete = true;
    }
}

void QuestUI::UpdateUIQuest(const std::string& questId, std::int32_t kind, std::int32_t point) {
    const auto table = m_tableQuest.find(kind);
    if (table == m_tableQuest.end()) return;
    UpdateDataQuest(questId, kind);
    if (NodePointQuest* panel = pointPanel(kind)) {
        // Stored in the table too, because changing tabs redraws from there and would bring back
        // the old points.
        table->second.currPoint = point;
        panel->UpdateQuestUI(questId, point);
    } else if (::NodeAllTimeQuest* allTime = NodeAllTimeQuest.get()) {
        allTime->UpdateQuestUI(questId);
    }
}

void QuestUI::UpdateChestUI(const std::string& chestName, std::int32_t kind) {
    // The claim was answered, so a later refusal must not reopen this chest.
    pendingChestQuest.reset();
    if (NodePointQuest* panel = pointPanel(kind)) panel->UpdateChestUI(chestName, kind);
    const auto table = m_tableQuest.find(kind);
    if (table == m_tableQuest.end()) return;
    auto& claimed = table->second.chestComplete;
    if (std::find(claimed.begin(), claimed.end(), chestName) == claimed.end())
        claimed.push_back(chestName);
}

void QuestUI::ChestRefused() {
    // Moving the pointer out clears the pending claim, so a second refusal finds nothing to undo.
    const std::shared_ptr<M_ChestQuest> refused = std::move(pendingChestQuest);
    if (!refused) return;
    refused->isOpen = false;
    for (const NodePointQuest* panel : {pointPanel(kDaily), pointPanel(kWeekly)}) {
        if (!panel) continue;
        for (const auto& shown : panel->m_listChestUI) {
            // Chests are matched by object, not by name. isOpen is already false by now, so the
            // notice is worked out for an unopened chest.
            ItemChest* chest = shown.get();
            if (chest && chest->m_curtChest == refused) chest->CheckNoticeChest(chest->m_point);
        }
    }
}

// Buttons are matched by index, so their order, and that of both sprite lists, must follow the
// kind values. The selected tab's button is disabled.
void QuestUI::ControlBtn(std::int32_t kind) {
    for (std::size_t i = 0; i < ArrayButton.size(); ++i) {
        const bool selected = static_cast<std::int32_t>(i) == kind;
        if (engine::Button* button = ArrayButton[i].get()) button->setInteractable(!selected);
        // An icon whose sprite is missing stays clear rather than a blank square.
        const std::string& sprite = selected ? SpriteEnable[i] : SpriteDisable[i];
        const bool drawn = !sprite.empty() && ui_build::trySprite(ImgIconBtn[i], sprite);
        if (engine::Image* icon = ImgIconBtn[i].get())
            icon->setColor({1.0f, 1.0f, 1.0f, drawn ? 1.0f : 0.0f});
    }
    currType = kind;
}

void QuestUI::showTab(std::int32_t kind) {
    // Must come first, since SetDataQuest draws the table of currType, which is set here.
    ControlBtn(kind);
    ui_build::setShown(NodeDailyQuest, kind == kDaily);
    ui_build::setShown(NodeWeeklyQuest, kind == kWeekly);
    ui_build::setShown(NodeAllTimeQuest, kind == kAllTime);
    if (!m_tableQuest.empty()) SetDataQuest(std::move(m_tableQuest));
}

void QuestUI::OnTouchDaily() {
    showTab(kDaily);
}

void QuestUI::OnTouchWeekly() {
    showTab(kWeekly);
}

void QuestUI::OnTouchAllTime() {
    showTab(kAllTime);
}

void QuestUI::OnBack() {
    // Read before closing, because hiding the screen runs OnDisable, which clears the flag.
    const bool fromXmas = CacheManager::isEventXmas;
    CloseBox();
    if (fromXmas && playerGUIPrf::instance) playerGUIPrf::instance->showExchangeCandy(true);
}

// Only hides the object. It is not destroyed, so instance stays set for the next opening.
void QuestUI::CloseBox() {
    gameObject()->setActive(false);
}
