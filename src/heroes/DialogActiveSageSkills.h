#pragma once
// The battle setup's dialog where the player puts up to five learned sage skills into slots.
// It edits a copy of GameManager::m_listSkillSage and writes it back only on confirm: the
// slots filled from the saved list first, in slot order, then the slots filled during this
// showing in the order they were first filled. It sends nothing itself (the fight request
// carries the list). Tutorial 61 leads through one pick per slot. Main thread only.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "heroes/ItemChooseSageSkill.h"
#include "heroes/M_SageSkill.h"
#include "heroes/SkillNode.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

/// A map that enumerates its entries in the order their keys were first added.
class InsertionOrderedSlots {
public:
    void set(int slot, std::string id);
    bool containsValue(const std::string& id) const;
    void clear() { entries_.clear(); }
    const std::vector<std::pair<int, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<int, std::string>> entries_;
};

class DialogActiveSageSkills : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/DialogActiveSageSkills";
    static constexpr int kSlots = 5;
    /// The tutorial's skill for each slot.
    static constexpr std::array<const char*, kSlots> kTutorialSkills = {
        "SS0006", "SS0027", "SS0008", "SS0022", "SS0025"};

    engine::ObjRef<engine::GameObject> boxTabSlotSkill, boxChooseSkill, btnConfirm;
    std::string itemSkillNode = SkillNode::kTemplate;
    std::string itemChooseSkillPref = ItemChooseSageSkill::kTemplate;

    std::vector<engine::ObjRef<engine::GameObject>> m_listSlotSkill;
    ItemChooseSageSkill::SkillList m_listSageSkills =
        std::make_shared<std::vector<M_SageSkill::M_Dependent>>();
    InsertionOrderedSlots m_dictCurrSageSkill;
    int currentTab = 0;
    std::string m_idSkill;
    std::map<std::string, engine::ObjRef<engine::GameObject>> m_dictSkill;
    bool isTut61 = false;
    /// Run after a confirm in tutorial 61: the setup screen points the hand at its start.
    std::function<void()> onTutorialConfirm;

    /// The offered skills (the battle setup's 16018 list).
    void SetData(std::vector<M_SageSkill::M_Dependent> skills);
    void OnTouchConfirm();
    void ExecuseOnTouchTab(int tab, bool tapped);
    void ExecuseOnTouchSkill(M_SageSkill::M_Dependent& skill);
    void ResetSkill(const std::string& id);
    void SetDefault();
    void TutClickSlot(int slot);
    void TutClickSkill(const std::string& id);
    /// Hides the dialog without saving (the template's close button).
    void Close();

    SkillNode* slot(int tab) const;
    ItemChooseSageSkill* row(const std::string& id) const;

    static engine::GameObject* build(const engine::Template& source);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void buildSlots();
    void fillRows();
    void rowsMatchPicks(const std::string& shown);
};
