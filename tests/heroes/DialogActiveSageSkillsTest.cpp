// The active sage skills dialog: slots filled from the saved picks, picks kept in the order
// their slots were first filled, locks of placed skills, and leaving without confirming.

#include <gtest/gtest.h>

#include "SageFixture.h"
#include "heroes/DialogActiveSageSkills.h"
#include "heroes/ItemChooseSageSkill.h"
#include "heroes/SkillNode.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using Picks = std::vector<std::string>;

// Taps the slots and rows of the sage skills dialog and checks which picks reach
// manager->m_listSkillSage. show() passes the offered skills before it activates the dialog, since
// the slots are filled from the saved picks at that moment. Later taps stay inside the dialog
// until btnConfirm is clicked, which writes the list and hides the dialog, while Close() leaves
// the list alone. Slot indexes start at 0, so slot(4) is the one labelled "Slot 5".
class DialogActiveSageSkillsTest : public sage_fixture::SageTest {
protected:
    DialogActiveSageSkills& dialog() {
        if (!made)
            made = engine::Instantiate(DialogActiveSageSkills::kTemplate)
                       ->getComponent<DialogActiveSageSkills>();
        return *made;
    }
    /// The setup screen hands over the offered skills, then shows the dialog.
    DialogActiveSageSkills& show(const Picks& offered) {
        std::vector<M_SageSkill::M_Dependent> skills;
        for (const std::string& id : offered) skills.push_back({.skill = id, .level = 2});
        dialog().SetData(skills);
        dialog().gameObject()->setActive(true);
        return dialog();
    }
    bool tapSlot(int tab) {
        SkillNode* slot = dialog().slot(tab);
        return slot && slot->button->click();
    }
    bool tapRow(const std::string& id) {
        ItemChooseSageSkill* row = dialog().row(id);
        return row && row->button->click();
    }
    Picks slotIds() {
        Picks ids;
        for (int tab = 0; tab < DialogActiveSageSkills::kSlots; ++tab)
            ids.push_back(dialog().slot(tab) ? dialog().slot(tab)->idSkill : "<none>");
        return ids;
    }
    // A row counts as locked only when the lock is drawn and the button refuses taps.
    bool rowLocked(const std::string& id) {
        ItemChooseSageSkill* row = dialog().row(id);
        return row && row->LockSkill->activeSelf() && !row->button->interactable();
    }

    DialogActiveSageSkills* made = nullptr;
    const Picks offered = {"SS0006", "SS0008", "SS0022", "SS0027"};
};

TEST_F(DialogActiveSageSkillsTest, NewPicksFollowTheSavedOnesInTheOrderTheirSlotsWereFilled) {
    manager->m_listSkillSage = {"SS0006"};
    show(offered);
    EXPECT_EQ(slotIds(), (Picks{"SS0006", "", "", "", ""}));
    EXPECT_TRUE(rowLocked("SS0006"));
    ASSERT_TRUE(tapSlot(3));
    ASSERT_TRUE(tapRow("SS0022"));
    ASSERT_TRUE(tapSlot(1));
    EXPECT_TRUE(rowLocked("SS0022")) << "placed in slot 4";
    ASSERT_TRUE(tapRow("SS0027"));
    EXPECT_EQ(slotIds(), (Picks{"SS0006", "SS0027", "", "SS0022", ""}));
    ASSERT_TRUE(dialog().btnConfirm->getComponent<engine::Button>()->click());
    // Index 3 was filled before index 1, so SS0022 is saved ahead of SS0027 although it stands
    // further right.
    EXPECT_EQ(manager->m_listSkillSage, (Picks{"SS0006", "SS0022", "SS0027"}));
    EXPECT_FALSE(dialog().gameObject()->activeSelf());

    show(offered);
    // The saved list holds no gaps, so the picks now fill the slots from the left.
    EXPECT_EQ(slotIds(), (Picks{"SS0006", "SS0022", "SS0027", "", ""}));
}

TEST_F(DialogActiveSageSkillsTest, ReplacingASlotsSkillFreesTheReplacedOneForAnotherSlot) {
    manager->m_listSkillSage = {"SS0006"};
    show(offered);
    // SS0008 takes the slot that held SS0006, so the row of SS0006 has to become free at once for
    // use in slot 2.
    ASSERT_TRUE(tapRow("SS0008"));  // slot 1 is selected on showing
    EXPECT_FALSE(rowLocked("SS0006"));
    ASSERT_TRUE(tapSlot(1));
    EXPECT_TRUE(rowLocked("SS0008"));
    ASSERT_TRUE(tapRow("SS0006"));
    ASSERT_TRUE(dialog().btnConfirm->getComponent<engine::Button>()->click());
    EXPECT_EQ(manager->m_listSkillSage, (Picks{"SS0008", "SS0006"}));
}

TEST_F(DialogActiveSageSkillsTest, LeavingWithoutConfirmingKeepsTheSavedPicksAndClearsEveryLock) {
    manager->m_listSkillSage = {"SS0006", "SS0008"};
    show(offered);
    ASSERT_TRUE(tapSlot(2));
    ASSERT_TRUE(tapRow("SS0022"));
    dialog().Close();
    EXPECT_EQ(manager->m_listSkillSage, (Picks{"SS0006", "SS0008"}));
    // The lock flags sit on the offered skills themselves, so closing has to reset them or the
    // rows would still be locked at the next showing.
    for (const M_SageSkill::M_Dependent& skill : *dialog().m_listSageSkills)
        EXPECT_FALSE(skill.isLock) << skill.skill;
    EXPECT_TRUE(dialog().m_listSlotSkill.empty());
    EXPECT_EQ(dialog().currentTab, 0);
}

TEST_F(DialogActiveSageSkillsTest, WithNothingOfferedItShowsFiveEmptySlotsAndConfirmKeepsThePicks) {
    manager->m_listSkillSage = {"SS0006", "SS0008"};
    show({});
    EXPECT_EQ(dialog().m_listSlotSkill.size(), 5u);
    EXPECT_EQ(dialog().boxChooseSkill->transform()->childCount(), 0);
    EXPECT_EQ(dialog().slot(4)->itemName->text(), "Slot 5");
    // No saved pick matches the empty offer, and confirming must not overwrite the saved list with
    // the empty slots.
    ASSERT_TRUE(dialog().btnConfirm->getComponent<engine::Button>()->click());
    EXPECT_EQ(manager->m_listSkillSage, (Picks{"SS0006", "SS0008"}));
}

}  // namespace
