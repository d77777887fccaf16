/*
 * Runs the dialog in which the player puts sage skills into numbered slots. Opening it builds the
 * slots, loads the picks saved in GameManager and makes a row for each offered skill. Touching a
 * slot makes it current, and touching a row puts that skill into the current slot. Picks stay in
 * the dialog until OnTouchConfirm writes them back, so closing it drops them. The rows work on the
 * dialog's own skill list, so isLock is shared state. In one tutorial battle the same touches also
 * move the pointing hand.
 */
#include "heroes/DialogActiveSageSkills.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"

namespace {

constexpr int kTutorialArea = 0;
constexpr int kTutorialStation = 2;

// True while the BATTLE_SETUP_13 tutorial is unfinished and the player is at station 2 of area 0,
// whether reached as the current or as the rebattle station.
bool inTutorial61() {
    const TutorialManage* tutorial = TutorialManage::instance;
    const GameManager* game = GameManager::instance;
    return tutorial && game && !tutorial->CheckEndTut(C_Enum::TUTORIAL::BATTLE_SETUP_13) &&
           game->current_area == kTutorialArea &&
           (game->current_station == kTutorialStation ||
            game->rebattle_station == kTutorialStation);
}

void handOn(engine::GameObject* target) {
    if (TutorialManage* tutorial = TutorialManage::instance; tutorial && target)
        tutorial->ShowHandTut(target, std::span<engine::GameObject* const>{});
}

void hideHand() {
    if (TutorialManage* tutorial = TutorialManage::instance) tutorial->Hand_Hide();
}

// Returns a reference to the live list in GameManager, or to a lasting empty list when there is
// none, so callers need no null check.
const std::vector<std::string>& savedPicks() {
    static const std::vector<std::string> none;
    return GameManager::instance ? GameManager::instance->m_listSkillSage : none;
}

}  // namespace

// ---- Insertion-ordered slots ------------------------------------------------------------

void InsertionOrderedSlots::set(int slot, std::string id) {
    // A slot that already has an entry keeps its place in the order and only its id changes.
    // Setting slots 2, 0 and then 2 again leaves the order 2, 0.
    for (auto& entry : entries_)
        if (entry.first == slot) {
            entry.second = std::move(id);
            return;
        }
    entries_.emplace_back(slot, std::move(id));
}

bool InsertionOrderedSlots::containsValue(const std::string& id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry.second == id; });
}

// ---- The dialog -------------------------------------------------------------------------

void DialogActiveSageSkills::OnEnable() {
    // Set first, because the touch handlers read it. The slots must exist before SetData, which
    // fills them with the saved picks and skips that step when there are none.
    isTut61 = inTutorial61();
    buildSlots();
    SetData(*m_listSageSkills);
    // Passing false for tapped brings the marks in line with the first slot without moving the
    // tutorial on. The hand is placed by the next line instead.
    ExecuseOnTouchTab(currentTab, false);
    if (isTut61) TutClickSlot(0);
}

void DialogActiveSageSkills::OnDisable() {
    SetDefault();
}

void DialogActiveSageSkills::buildSlots() {
    for (const auto& old : m_listSlotSkill)
        if (engine::GameObject* object = old.get()) engine::Destroy(object);
    m_listSlotSkill.clear();
    engine::GameObject* holder = boxTabSlotSkill.get();
    if (!holder) return;
    const engine::ObjRef<DialogActiveSageSkills> self = this;
    for (int tab = 0; tab < kSlots; ++tab) {
        engine::GameObject* made = engine::Instantiate(itemSkillNode, holder->transform());
        SkillNode* node = made ? made->getComponent<SkillNode>() : nullptr;
        if (!node) {
            engine::log::error("sage skill dialog: slot template ", itemSkillNode, " is missing");
            return;
        }
        node->SetTab(tab);
        node->SetTextName(std::to_string(tab + 1));
        node->SetSelected(tab == currentTab);
        node->SetCallback([self](int touched, bool tapped) {
            if (DialogActiveSageSkills* dialog = self.get())
                dialog->ExecuseOnTouchTab(touched, tapped);
        });
        m_listSlotSkill.emplace_back(made);
        m_dictCurrSageSkill.set(tab, {});
    }
}

void DialogActiveSageSkills::SetData(std::vector<M_SageSkill::M_Dependent> skills) {
    // The rows share the list, so a row's lock mark is the offered skill's.
    *m_listSageSkills = std::move(skills);
    // Drops the empty entries that buildSlots set, so the saved picks come first in the order and
    // later picks follow in the order they are made.
    m_dictCurrSageSkill.clear();
    m_dictSkill.clear();
    const std::vector<std::string>& saved = savedPicks();
    if (!m_listSlotSkill.empty()) {
        // Saved picks fill the slots from the left by position: with two saved, slots 0 and 1 are
        // filled and the others stay empty.
        const std::size_t count = std::min<std::size_t>(saved.size(), kSlots);
        if (saved.size() > kSlots)
            engine::log::error("more than five saved sage skills: the rest are not shown");
        for (std::size_t k = 0; k < count; ++k) {
            if (SkillNode* node = slot(static_cast<int>(k))) node->SetDataItem(saved[k]);
            m_dictCurrSageSkill.set(static_cast<int>(k), saved[k]);
        }
    }
    fillRows();
}

void DialogActiveSageSkills::fillRows() {
    engine::GameObject* holder = boxChooseSkill.get();
    if (!holder) return;
    for (engine::Transform* child : holder->transform()->children())
        engine::Destroy(child->gameObject());
    const std::vector<std::string>& saved = savedPicks();
    const engine::ObjRef<DialogActiveSageSkills> self = this;
    for (std::size_t i = 0; i < m_listSageSkills->size(); ++i) {
        M_SageSkill::M_Dependent& skill = (*m_listSageSkills)[i];
        engine::GameObject* made = engine::Instantiate(itemChooseSkillPref, holder->transform());
        ItemChooseSageSkill* row = made ? made->getComponent<ItemChooseSageSkill>() : nullptr;
        if (!row) {
            engine::log::error("sage skill dialog: row template ", itemChooseSkillPref,
                               " is missing");
            return;
        }
        // A saved skill already sits in a slot, so it is locked before its row takes the data.
        if (std::find(saved.begin(), saved.end(), skill.skill) != saved.end()) skill.isLock = true;
        row->SetData(m_listSageSkills, i);
        row->SetCallback([self](M_SageSkill::M_Dependent& picked) {
            if (DialogActiveSageSkills* dialog = self.get()) dialog->ExecuseOnTouchSkill(picked);
        });
        m_dictSkill[skill.skill] = made;
    }
}

SkillNode* DialogActiveSageSkills::slot(int tab) const {
    if (tab < 0 || static_cast<std::size_t>(tab) >= m_listSlotSkill.size()) return nullptr;
    engine::GameObject* object = m_listSlotSkill[static_cast<std::size_t>(tab)].get();
    return object ? object->getComponent<SkillNode>() : nullptr;
}

ItemChooseSageSkill* DialogActiveSageSkills::row(const std::string& id) const {
    const auto found = m_dictSkill.find(id);
    if (found == m_dictSkill.end() || !found->second.get()) return nullptr;
    return found->second->getComponent<ItemChooseSageSkill>();
}

// Marks the row of the current slot's skill as chosen and leaves its lock alone. Other rows lose
// the chosen mark and are locked exactly when their skill is held by some slot. An empty id means
// the slot is empty, so no row is chosen.
void DialogActiveSageSkills::rowsMatchPicks(const std::string& shown) {
    for (const auto& [id, object] : m_dictSkill) {
        ItemChooseSageSkill* item = row(id);
        if (!item) continue;
        if (!shown.empty() && id == shown) {
            item->SetChooseSkill(true);
            continue;
        }
        item->SetChooseSkill(false);
        item->SetLockSkill(m_dictCurrSageSkill.containsValue(id));
    }
}

void DialogActiveSageSkills::ExecuseOnTouchTab(int tab, bool tapped) {
    currentTab = tab;
    const SkillNode* current = slot(tab);
    const std::string shown = current ? current->idSkill : std::string();
    for (int i = 0; i < static_cast<int>(m_listSlotSkill.size()); ++i)
        if (SkillNode* node = slot(i)) node->SetSelected(i == tab);
    rowsMatchPicks(shown);
    // Only a real tap on a slot moves the hand on, to the tutorial skill with the same index as
    // that slot.
    if (isTut61 && tapped && tab >= 0 && tab < kSlots) {
        hideHand();
        TutClickSkill(kTutorialSkills[static_cast<std::size_t>(tab)]);
    }
}

void DialogActiveSageSkills::ExecuseOnTouchSkill(M_SageSkill::M_Dependent& skill) {
    const std::string picked = skill.skill;
    m_idSkill = picked;
    const auto found = std::find(kTutorialSkills.begin(), kTutorialSkills.end(), picked);
    if (isTut61 && found != kTutorialSkills.end()) {
        // The skill's place in kTutorialSkills gives the next step: the one at index 1 sends the
        // hand to slot 2, and the last one sends it to the confirm button.
        if (found + 1 != kTutorialSkills.end()) {
            hideHand();
            TutClickSlot(static_cast<int>(found - kTutorialSkills.begin()) + 1);
        } else {
            hideHand();
            handOn(btnConfirm.get());
        }
    }
    for (const auto& [id, object] : m_dictSkill)
        if (ItemChooseSageSkill* item = row(id)) item->SetChooseSkill(id == picked);
    SkillNode* current = slot(currentTab);
    // The slot's old skill is released while the slot still holds its id. After SetDataItem that
    // id would be lost and the old skill would stay locked.
    if (current) ResetSkill(current->idSkill);
    m_dictCurrSageSkill.set(currentTab, picked);
    if (current) current->SetDataItem(picked);
}

// Makes a skill available again, both in its row and in the shared list. An empty id, from a slot
// without a skill, is ignored.
void DialogActiveSageSkills::ResetSkill(const std::string& id) {
    if (id.empty()) return;
    if (ItemChooseSageSkill* item = row(id)) item->SetDefault();
    for (M_SageSkill::M_Dependent& skill : *m_listSageSkills)
        if (skill.skill == id) skill.isLock = false;
}

void DialogActiveSageSkills::OnTouchConfirm() {
    if (GameManager* game = GameManager::instance) {
        game->m_listSkillSage.clear();
        // Saves in insertion order, not by slot number, and leaves out empty slots. With nothing
        // saved before, filling slot 3 and then slot 1 saves slot 3's skill first, and the next
        // opening shows it in slot 0.
        for (const auto& [tab, id] : m_dictCurrSageSkill.entries())
            if (!id.empty()) game->m_listSkillSage.push_back(id);
    }
    const bool tutorial = isTut61;
    // Comes after the picks are saved, because deactivating leads through OnDisable to SetDefault,
    // which clears them.
    gameObject()->setActive(false);
    if (tutorial) {
        hideHand();
        if (onTutorialConfirm) onTutorialConfirm();
    }
}

void DialogActiveSageSkills::Close() {
    gameObject()->setActive(false);
}

// Resets locks, slots and picks for the next opening. The rows stay until fillRows replaces them.
void DialogActiveSageSkills::SetDefault() {
    for (M_SageSkill::M_Dependent& skill : *m_listSageSkills) skill.isLock = false;
    for (const auto& old : m_listSlotSkill)
        if (engine::GameObject* object = old.get()) engine::Destroy(object);
    m_listSlotSkill.clear();
    m_dictCurrSageSkill.clear();
    currentTab = 0;
    m_idSkill.clear();
}

void DialogActiveSageSkills::TutClickSlot(int tab) {
    SkillNode* node = slot(tab);
    if (!node) return;
    handOn(node->gameObject());
    node->EnableTouch();
}

void DialogActiveSageSkills::TutClickSkill(const std::string& id) {
    ItemChooseSageSkill* item = row(id);
    M_SageSkill::M_Dependent* skill = item ? item->GetDataSkill() : nullptr;
    // A skill that is already locked gets no hand.
    if (!skill || skill->isLock) return;
    handOn(item->gameObject());
    skill->isLock = true;
}
