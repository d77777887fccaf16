// The equipment choice of a hero slot: which items fit, the two groups of rows, the header
// and its equip button, and the attribute lines.

#include <gtest/gtest.h>

#include "EquipmentFixture.h"
#include "data/QuickFunction.h"
#include "items/equipment/AttrLines.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"

namespace {

using equipment_test::EquipmentTest;

// Follows an item from the rule that fits it to a hero's slot, through the list of choices, to the
// equip request. fitsSlot needs the position to match, and then the weapon type and the class,
// where "0" and an empty profession accept every hero. Tapping a row moves its item into the
// header and enables the button, whose press sends command 16005. Items are put in the caches
// before the list is opened, and the open list is then reached through ItemsChooseList::instance.
// The attribute lines and the name colours are checked as finished texts, markup included.
TEST_F(EquipmentTest, AnItemFitsASlotByPositionWeaponTypeAndClass) {
    M_Hero hero;
    hero.weaponType = kWeapon;
    hero.Class = kClass;
    const struct Case {
        int position;
        std::string weapon;
        std::string profession;
        bool fits;
    } cases[] = {
        {0, "0", "", true},          // fits every hero of the position
        {0, kWeapon, kClass, true},  // the hero's own weapon type and class
        {0, kWeapon, "CLS999", false},
        {0, "WCL999", "", false},
        {0, "0", "CLS999", false},
        {1, "0", "", false},  // another slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon + "/" + c.profession + " at " + std::to_string(c.position));
        M_Item kind;
        kind.position = c.position;
        kind.type_weapon = c.weapon;
        kind.profession = c.profession;
        EXPECT_EQ(ItemsChooseList::fitsSlot(kind, hero, 0), c.fits);
    }
}

// "theirs" leads with power 30 although "strong" has 90, so the group counts before power, and
// power orders the bag items after it. "foreign" has the highest power, 500, but its class is not
// the hero's, so it is left out, as is "mine", which the slot already holds.
TEST_F(EquipmentTest, ReplacingListsOtherWearersItemsFirstWithoutTheWornOne) {
    addEquipKind("SWORD", 0, {{0, 50.0f}}, "0");
    addEquipKind("OTHER_CLASS", 0, {{0, 50.0f}}, "0", "CLS999");
    HeroAcademy& screen = openHero();
    worn(shownHero, "mine", "SWORD", 40);
    const auto other = own("h2", 5);
    worn(other, "theirs", "SWORD", 30);
    inBag("weak", "SWORD", 10);
    inBag("strong", "SWORD", 90);
    inBag("foreign", "OTHER_CLASS", 500);
    // The items were added after the screen opened, so the hero is set again before the slot is
    // used.
    screen.setData(shownHero);

    openInfo(0).openChooseList();
    ItemsChooseList& list = *ItemsChooseList::instance;
    ASSERT_TRUE(list.gameObject()->activeInHierarchy());
    const auto rows = list.rows();
    EXPECT_EQ(rowHashes(rows), (std::vector<std::string>{"theirs", "strong", "weak"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->avaHero->gameObject()->activeSelf()) << "the wearer is shown";
    EXPECT_EQ(textOf(rows[0]->buttonText), GameManager::Translate("Thay_doi"));
    EXPECT_FALSE(rows[1]->avaHero->gameObject()->activeSelf());
    EXPECT_EQ(textOf(rows[1]->buttonText), GameManager::Translate("use"));

    // The header shows the worn item; only a tapped row enables the equip button.
    EXPECT_EQ(list.m_Item->hash, "mine");
    EXPECT_FALSE(list.Confirm->interactable());
    rows[1]->chooseItem();
    EXPECT_EQ(list.m_Item->hash, "strong");
    EXPECT_TRUE(list.Confirm->interactable());
    EXPECT_EQ(textOf(list.currentItemPower), "90");
}

// The kind asks for the weapon type and class that the fixture gives to hero kind T1, so this item
// passes by an exact match. With nothing worn, the header shows a general title until a row is
// tapped, and the request then names both the item and the hero.
TEST_F(EquipmentTest, AnEmptySlotListsOnlyUnwornItemsAndEquipsTheTappedOne) {
    addEquipKind("SWORD", 0, {{0, 50.0f}}, kWeapon, kClass);
    HeroAcademy& screen = openHero();
    inBag("b1", "SWORD", 10);
    screen.viewlistItembyPos(0);
    ItemsChooseList& list = *ItemsChooseList::instance;
    EXPECT_EQ(rowHashes(list.rows()), std::vector<std::string>{"b1"});
    EXPECT_FALSE(list.Confirm->interactable()) << "grey until a row is tapped";
    EXPECT_EQ(textOf(list.itemName), GameManager::Translate("LB_CurrentEquipment"));
    list.rows()[0]->chooseItem();
    list.onConfirmBtn();
    const auto equip = sentWith(16005);
    ASSERT_EQ(equip.size(), 1u);
    EXPECT_EQ(equip[0].getText("hashItem"), "b1");
    EXPECT_EQ(equip[0].getText("hashHero"), "h1");
}

// The list is filled once and then rebuilt in place from an empty cache, so its old row has to be
// removed rather than merely not added again.
TEST_F(EquipmentTest, NothingFittingShowsTheNoticeAndLeavesNoRowOfAnEarlierList) {
    addEquipKind("SWORD", 0, {{0, 50.0f}}, "0");
    HeroAcademy& screen = openHero();
    inBag("b1", "SWORD", 10);
    screen.viewlistItembyPos(0);
    ItemsChooseList& list = *ItemsChooseList::instance;
    ASSERT_EQ(list.rows().size(), 1u);
    // Counted after the first, filled list, so that the one extra toast can come only from the
    // rebuild.
    const std::size_t toastsBefore = toastTexts().size();

    CacheManager::Equips.Init();
    list.setData();
    EXPECT_TRUE(list.rows().empty());
    ASSERT_EQ(toastTexts().size(), toastsBefore + 1);
    EXPECT_EQ(toastTexts().back(), GameManager::Translate("no_items_in_inventory"));
}

// A level 2 gem gives 10 x 2 = 20. RUBY raises an attribute the sword has, so its 50 becomes 70 in
// the same line. TOPAZ gives id 4, which the sword lacks, so the 20 gets a line of its own at the
// end, with a plus sign and in yellow.
TEST_F(EquipmentTest, AttributeLinesAddTheGemToItsIdAndShowGemOnlyIdsInYellow) {
    addEquipKind("SWORD", 0, {{0, 50.0f}, {1, 7.0f}}, "0");
    addGemKind("RUBY", 1, 0);   // adds to HP
    addGemKind("TOPAZ", 1, 4);  // an id the item lacks
    const auto item = piece("i1", "SWORD");
    item->lv = 1;
    const struct Case {
        std::string gem;
        std::vector<std::string> lines;
    } cases[] = {
        {"",
         {"HP : " + QuickFunction::checkAttribute(0, 50.0f),
          M_Attribute{1, 0}.NameAttr() + " : " + QuickFunction::checkAttribute(1, 7.0f)}},
        {"RUBY",
         {"HP : " + QuickFunction::checkAttribute(0, 70.0f),
          M_Attribute{1, 0}.NameAttr() + " : " + QuickFunction::checkAttribute(1, 7.0f)}},
        {"TOPAZ",
         {"HP : " + QuickFunction::checkAttribute(0, 50.0f),
          M_Attribute{1, 0}.NameAttr() + " : " + QuickFunction::checkAttribute(1, 7.0f),
          M_Attribute{4, 0}.NameAttr() + " : <color=#FFFF00>+" +
              QuickFunction::checkAttribute(4, 20.0f) + "</color>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gem);
        M_GemCache gem;
        gem.id = c.gem;
        gem.level = 2;
        // An empty id in the table stands for no gem: null is passed, and the gem object built
        // above is not used.
        EXPECT_EQ(attr_lines::texts(*item, c.gem.empty() ? nullptr : &gem), c.lines);
    }
}

// Star 0 lies below the range and gets the colour of star 1. The second half checks that a row
// really applies the table: star 2 wraps the name in 00FF00.
TEST_F(EquipmentTest, RowNamesWearTheColourOfTheItemStar) {
    EXPECT_STREQ(ItemInListPrf::colorOfStar(1), "838383");
    EXPECT_STREQ(ItemInListPrf::colorOfStar(6), "FFFF00");
    EXPECT_STREQ(ItemInListPrf::colorOfStar(9), "F4DFFD");
    EXPECT_STREQ(ItemInListPrf::colorOfStar(0), "838383") << "out of range takes the end";
    addEquipKind("SWORD", 0, {{0, 50.0f}}, "0");
    (*manager->ListItemsInfoDic.find("SWORD"))->name = "Sword";
    HeroAcademy& screen = openHero();
    auto item = inBag("b1", "SWORD", 10);
    // The star is set before the list opens, because the row's name is built from it.
    item->star = 2;
    screen.viewlistItembyPos(0);
    EXPECT_EQ(textOf(ItemsChooseList::instance->rows()[0]->itemName),
              "<color=#00FF00>Sword</color>");
}

}  // namespace
