// Equipment enhancement: the experience rules over a level table, picking fodder and the
// preview, auto-pick, the confirm and what its refusal restores.

#include <gtest/gtest.h>

#include <cmath>

#include "EquipmentFixture.h"
#include "items/ItemPrefab.h"
#include "items/ItemSpecial.h"
#include "items/equipment/ItemExp.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

namespace {

// Exercises equipment enhancement in two ways: the item_exp arithmetic on bare level tables, and
// the enhancement panel driven through a fixture. For the panel, openOn dresses the hero, fills
// the bag, opens the screens in turn and answers the offer request 20001, after which a test picks
// tiles and reads the total, labels and bar. The confirm tests go on to request 20003, where the
// new level is applied before any answer and the reply either keeps or undoes it. Ten levels of
// 100 keep totals easy to follow: 230 is level 2 with 30 inside.
const std::vector<int> kTenLevels(10, 100);

class UpgradeItemBoxTest : public equipment_test::EquipmentTest {
protected:
    void SetUp() override {
        EquipmentTest::SetUp();
        addHammerKind("RES1", 20);
    }
    // One unit of the kind adds `exp` to the total: with 20 for RES1, four hammers carry 230 to
    // 310.
    void addHammerKind(const std::string& id, int exp) {
        auto kind = std::make_shared<M_ItemSpecial>();
        kind->id = id;
        kind->name = id;
        kind->expFis = exp;
        manager->ConfigItemSpecialDic.add(id, kind);
    }
    /// The hero wears a star 2 item of a kind with these needs, at `level` with `inside`
    /// experience in it; the bag holds two units of fodder "f1" worth 80 each. The panel is
    /// open and has the offer: the fodder and `hammers` units of RES1.
    UpgradeItemBox& openOn(const std::vector<int>& needs, int level, int inside, int hammers) {
        // The kind and its level needs go in first, since the worn item and the fodder both name
        // it.
        addLeveledKind("ARMOR", 3, needs);
        HeroAcademy& screen = openHero();
        armor = worn(shownHero, "armor", "ARMOR");
        armor->star = 2;
        armor->lv = level;
        armor->exp = inside;
        // Star, level and experience are written straight into the record, so the power is worked
        // out again here; the confirm test compares against this value.
        armor->calcPower();
        fodder = inBag("f1", "ARMOR", 10);
        fodder->amount = 2;
        screen.setData(shownHero);
        openInfo(3);
        UpgradeItemBox& box = openUpgrade();
        // Answers the request that opening the panel sends. expWU repeats the experience inside
        // the level, not the total: the panel gets 230 from 30 at level 2.
        bagReply(R"({"cmdid": 20001, "expWU": )" + std::to_string(inside) +
                 R"(, "listW": [{"hashW": "f1", "idW": "ARMOR", "levelW": 0, "starW": 1,
                                "countW": 2, "fisW": 80}],
                 "list_hammer": [{"id": "RES1", "amount": )" +
                 std::to_string(hammers) + "}]}");
        return box;
    }
    // Null while the offer has filled no tiles, so a test can assert on it before following the
    // pointer.
    ItemPrefab* fodderTile(UpgradeItemBox& box) {
        return box.listEquip.empty() ? nullptr : box.listEquip.front().get();
    }
    ItemSpecial* hammerTile(UpgradeItemBox& box) {
        return box.Hammers.empty() ? nullptr : box.Hammers.front().get();
    }
    static std::string grade(int n) {
        return GameManager::Translate(UpgradeItemBox::kGradeTerm) + ": " + std::to_string(n);
    }

    // Held here so that the tests see the records change: the confirm writes to both before the
    // answer comes.
    std::shared_ptr<M_ItemCache> armor;
    std::shared_ptr<M_ItemCache> fodder;
};

TEST(ItemExpTest, TheRulesWalkTheLevelTable) {
    M_Item table;
    table.id = "ARMOR";
    for (int level = 0; level < 10; ++level) {
        M_ItemLv atLevel;
        atLevel.level = level;
        // Only level 8 differs, which shows whether its need was taken off: 1600 less the 800 of
        // levels 0 to 7 leaves 800.
        atLevel.expNeed = level == 8 ? 800 : 100;
        table.ExpNeedByLv.add(level, std::move(atLevel));
    }
    // Levels 0 and 1 are complete, 200 in all, and the 30 inside level 2 comes on top. amountExp
    // counts the named level as well, hence 300.
    EXPECT_EQ(item_exp::levelToExp(table, 30, 2), 230);
    EXPECT_EQ(item_exp::amountExp(table, 2), 300) << "levels 0 to 2";
    const struct Case {
        int total;
        int level;
        int remainder;
    } cases[] = {
        {0, 0, 0},       {230, 2, 30},   {310, 3, 10}, {1500, 8, 700},
        {1599, 8, 799},  {1600, 9, 800},  // level 8 done: the last walked level's experience stays
        {5000, 9, 4200},                  // past every level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        const item_exp::Reached reached = item_exp::expToLevel(table, c.total);
        EXPECT_EQ(reached.level, c.level);
        EXPECT_EQ(reached.remainder, c.remainder);
    }
    EXPECT_FLOAT_EQ(item_exp::fill(10, 100), 0.1f);
    EXPECT_FLOAT_EQ(item_exp::fill(30, 0), 1.0f) << "nothing to fill: full";
    EXPECT_FLOAT_EQ(item_exp::fill(4200, 800), 1.0f);
}

TEST(ItemExpTest, ALevelMissingFromTheTableCountsNothing) {
    M_Item table;
    table.id = "GAPPY";
    // Levels 2, 4 and 5 are absent. Asked up to level 5, amountExp still adds the 100 of level 3,
    // so a gap does not end the walk.
    for (int level : {0, 1, 3}) {
        M_ItemLv atLevel;
        atLevel.level = level;
        atLevel.expNeed = 100;
        table.ExpNeedByLv.add(level, std::move(atLevel));
    }
    EXPECT_EQ(item_exp::amountExp(table, 5), 300);
    EXPECT_EQ(item_exp::expNeedOf(table, 2), 0);
}

TEST_F(UpgradeItemBoxTest, OpeningAsksTheOfferAndShowsThePendingTotal) {
    UpgradeItemBox& box = openOn(kTenLevels, 2, 30, 5);
    const auto asked = sentWith(20001);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].getText("hashW"), "armor");
    // Two full levels of 100 plus the 30 inside. The new grade reads one above the level this
    // total reaches, so it is 3 even with nothing picked.
    EXPECT_EQ(box.currentItemExp, 230);
    EXPECT_EQ(textOf(box.gradeOld), grade(2));
    EXPECT_EQ(textOf(box.gradeNew), grade(3));
    EXPECT_EQ(textOf(box.progressTxt), "30/100");
    ASSERT_NE(fodderTile(box), nullptr);
    ASSERT_NE(hammerTile(box), nullptr);
}

TEST_F(UpgradeItemBoxTest, PickingPreviewsTheLevelReachedAndUnpickingRestoresTheTotal) {
    UpgradeItemBox& box = openOn(kTenLevels, 2, 30, 5);
    ItemPrefab& tile = *fodderTile(box);
    const std::string powerBefore = textOf(box.power);
    // One fodder unit adds 80: 230 becomes 310, which is level 3 with 10 inside, so the label
    // reads grade 4 and the bar 10 of 100.
    tile.PickForUpgrade();
    EXPECT_EQ(box.currentItemExp, 310);
    EXPECT_EQ(textOf(box.gradeNew), grade(4));
    EXPECT_EQ(textOf(box.progressTxt), "10/100");
    EXPECT_FLOAT_EQ(box.expProgress->fillAmount(), 0.1f);
    EXPECT_NE(textOf(box.power), powerBefore) << "the power of the item at level 3";
    EXPECT_EQ(box.listHash.at("f1"), 1);

    tile.PickForUpgrade();
    EXPECT_EQ(box.currentItemExp, 390);
    tile.unPickBtn();
    EXPECT_EQ(box.currentItemExp, 310);
    // Taking back the last unit removes the hash from listHash instead of leaving a count of 0.
    tile.unPickBtn();
    EXPECT_EQ(box.currentItemExp, 230);
    EXPECT_FALSE(box.listHash.contains("f1"));
}

TEST_F(UpgradeItemBoxTest, ATotalPastEveryLevelShowsTheTopGradeWithLevelEightsNeed) {
    std::vector<int> needs(10, 100);
    needs[8] = 800;
    UpgradeItemBox& box = openOn(needs, 2, 30, 5);
    // Set directly, far past what the tiles could add. Levels 0 to 7 take 800 and leave 4200; the
    // need shown stays level 8's 800, and the fill stops at 1.
    box.updateProgress(5000);
    EXPECT_EQ(textOf(box.gradeNew), grade(9));
    EXPECT_EQ(textOf(box.progressTxt), "4200/800");
    EXPECT_FLOAT_EQ(box.expProgress->fillAmount(), 1.0f);
}

TEST_F(UpgradeItemBoxTest, PickingPastTheHighestLevelIsRefused) {
    UpgradeItemBox& box = openOn(kTenLevels, 8, 90, 5);
    // Opening gives 890, so the total is raised by hand to 10 x 100, where a pick changes nothing
    // and only adds a toast.
    box.currentItemExp = 1000;  // levels 0 to 9 complete
    EXPECT_TRUE(box.checkEnoughExp());
    const std::size_t toasts = toastTexts().size();
    fodderTile(box)->PickForUpgrade();
    EXPECT_EQ(box.currentItemExp, 1000);
    EXPECT_FALSE(box.listHash.contains("f1"));
    EXPECT_EQ(toastTexts().size(), toasts + 1);
}

TEST_F(UpgradeItemBoxTest, AutoPickUsesHammersFirstAndStopsWhenTheLevelIsComplete) {
    const struct Case {
        int hammers;
        int hammersPicked;
        int fodderPicked;
        int total;
    } cases[] = {
        {5, 4, 0, 310},  // 230 + 4 x 20 passes 300
        {2, 2, 1, 350},  // 270, still short: one fodder unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hammers);
        // Each pass adds the armor and the fodder again under the same hashes, so the records of
        // the pass before are cleared.
        manager->ListItemsInfoDic = {};
        manager->ListItemLvDic = {};
        CacheManager::Equips.Init();
        CacheManager::Heros.Init();
        UpgradeItemBox& box = openOn(kTenLevels, 2, 30, c.hammers);
        // Three hammers would reach only 290, so the fourth is needed and the fifth stays. With
        // two hammers the total stops at 270, and one fodder unit of 80 completes level 2.
        box.autoSelect();
        EXPECT_EQ(hammerTile(box)->pickCount, c.hammersPicked);
        EXPECT_EQ(fodderTile(box)->pickCount, c.fodderPicked);
        EXPECT_EQ(box.currentItemExp, c.total);
        // Closed so that the next pass opens the panel afresh.
        ui_build::setShown(ItemsInfo::instance->upgradePanel, false);
    }
}

TEST_F(UpgradeItemBoxTest, ConfirmWithNothingPickedSendsNothingAndSaysWhatItNeeds) {
    UpgradeItemBox& box = openOn(kTenLevels, 2, 30, 5);
    const std::size_t toasts = toastTexts().size();
    box.confirmBtn();
    EXPECT_TRUE(sentWith(20003).empty());
    EXPECT_EQ(armor->lv, 2);
    ASSERT_EQ(toastTexts().size(), toasts + 1);
    EXPECT_EQ(toastTexts().back(), GameManager::Translate(UpgradeItemBox::kPickFirst));
}

TEST_F(UpgradeItemBoxTest, ConfirmAppliesTheLevelAtOnceAndARefusalRestoresItAndTheFodder) {
    UpgradeItemBox& box = openOn(kTenLevels, 2, 30, 5);
    const std::int32_t powerBefore = armor->power;
    // 80 from the fodder and 20 from the hammer take 230 to 330, enough for level 3.
    fodderTile(box)->PickForUpgrade();
    hammerTile(box)->PickForUpgrade();
    box.confirmBtn();
    const auto sent = sentWith(20003);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getText("hashW"), "armor");
    const engine::ParamArray& items = sent[0].getArray("listW");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.getObject(0).getText("hashW"), "f1");
    EXPECT_EQ(items.getObject(0).getInt("countW"), 1);
    const engine::ParamArray& hammers = sent[0].getArray("list");
    ASSERT_EQ(hammers.size(), 1u);
    EXPECT_EQ(hammers.getObject(0).getText("id"), "RES1");
    EXPECT_EQ(hammers.getObject(0).getInt("amount"), 1);
    EXPECT_EQ(armor->lv, 3);
    // At this point exp holds the whole total of 330, not the 30 left inside level 3.
    EXPECT_EQ(armor->exp, 330);
    EXPECT_GT(armor->power, powerBefore);
    EXPECT_EQ(fodder->amount, 1) << "one unit off the bag at once";
    EXPECT_TRUE(box.listHash.empty());
    EXPECT_TRUE(box.upgradePending());

    // Counted before the refusal, since opening the panel has already sent an offer request.
    const std::size_t offers = sentWith(20001).size();
    bagReply(R"({"cmdid": 20003, "ec:short": 9})");
    EXPECT_EQ(armor->lv, 2);
    EXPECT_EQ(armor->exp, 30);
    EXPECT_EQ(armor->power, powerBefore);
    // Looked up again by hash, so the check is on the record the bag holds now.
    EXPECT_EQ(CacheManager::Equips.Dict()->find("f1")->amount, 2);
    EXPECT_FALSE(box.upgradePending());
    EXPECT_EQ(sentWith(20001).size(), offers + 1) << "the offer is asked again";
}

TEST_F(UpgradeItemBoxTest, ASuccessKeepsTheNewLevelAndGivesTheReturnedHammersTiles) {
    UpgradeItemBox& box = openOn(kTenLevels, 2, 30, 5);
    // RES2 is not in the offer, so its entry in the reply needs a new tile. RES1 already has one
    // with 5 units, and the 3 returned make it 8.
    addHammerKind("RES2", 50);
    fodderTile(box)->PickForUpgrade();
    box.confirmBtn();
    bagReply(R"({"cmdid": 20003, "list": [{"id": "RES1", "amount": 3, "hash": ""},
                                         {"id": "RES2", "amount": 2, "hash": ""}]})");
    EXPECT_EQ(armor->lv, 3);
    EXPECT_FALSE(box.upgradePending());
    ASSERT_EQ(box.Hammers.size(), 2u);
    EXPECT_EQ(box.Hammers[0]->ItSpecial->id, "RES2") << "a new tile goes first";
    EXPECT_EQ(box.Hammers[1]->ItSpecial->amount, 8);
}

TEST_F(UpgradeItemBoxTest, ALevelNeedingNothingShowsAFullBar) {
    std::vector<int> needs(10, 100);
    // The worn item sits at level 2, whose need is now 0. Dividing by it would give infinity, or
    // NaN for 0 of 0, so the fill needs its own rule for this case.
    needs[2] = 0;
    UpgradeItemBox& box = openOn(needs, 2, 30, 5);
    const float fill = box.expProgress->fillAmount();
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_FLOAT_EQ(fill, 1.0f);
}

}  // namespace
