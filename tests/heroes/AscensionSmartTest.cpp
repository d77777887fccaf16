// Smart ascension: the plan over heroes of star 1 or 3, its popup rows and ticks, the 16033
// request and its reply.

#include <gtest/gtest.h>

#include "AscensionFixture.h"
#include "battle/RewardConditions.h"
#include "connection/CmdDefine.h"
#include "heroes/smartAscendPrf.h"
#include "platform/ui/Button.h"
#include "shell/rewardPrf.h"

namespace {

using HeroPtr = std::shared_ptr<M_HeroCache>;

// Follows smart ascension from the plan to the applied reply. The plan tests hand a list of heroes
// to the screen's smart pass with showing switched off and read the entries it leaves in
// listSmart. The popup tests own their heroes instead, open the screen, tick and untick rows,
// confirm, and pass a reply to HandleHeroInfo. Rows, button and request share listSmart, so what
// is ticked there is what gets sent.
class AscensionSmartTest : public ascension_fixture::AscensionTest {
protected:
    void SetUp() override {
        AscensionTest::SetUp();
        // To reach star 2 a hero needs one other of its own kind at star 1; the lines below read
        // the same way.
        require(2, {need("same", 1, 1)});
        // Stars 3 and 5 have requirements too, so heroes of star 2 and 4 could be ascended by the
        // table; only the candidate filter keeps them out.
        require(3, {need("same", 2, 1)});
        require(4, {need("same", 3, 1), need("diff", 3, 1)});
        require(5, {need("same", 4, 1)});
    }
    // Keeps the order, so comparing the result checks the sequence as well as the members.
    static std::vector<std::string> hashes(const std::vector<HeroPtr>& heroes) {
        std::vector<std::string> found;
        for (const HeroPtr& hero : heroes) found.push_back(hero->hash);
        return found;
    }
    // Gathers the rows from the scene in no promised order; callers tell them apart by their
    // heroes.
    std::vector<smartAscendPrf*> rows() const {
        std::vector<smartAscendPrf*> found;
        engine::findObjectsOfType(found, false);
        return found;
    }
    /// The plan of the screen's smart pass over the candidates, not shown.
    std::vector<Ascension::SmartEntry> planSmart(const std::vector<HeroPtr>& candidates) {
        Ascension& shown = open();
        // Emptied first, so that the result holds this pass's entries alone.
        shown.listSmart.clear();
        shown.smartAscend(candidates, false);
        return shown.listSmart;
    }
    // Carries just the command and the code, with no item list. Code 0 is a success and any other
    // value used here is a refusal.
    static engine::ParamObject reply(int ec) {
        engine::ParamObject made;
        made.putInt("cmdid", CmdDefine::SMART_ASCEND);
        made.putShort("ec", static_cast<std::int16_t>(ec));
        return made;
    }
};

TEST_F(AscensionSmartTest, TwoOneStarHeroesOfAKindPlanOneAscension) {
    const auto plan = planSmart({hero("a", 9, "A", 1), hero("b", 3, "A", 1)});
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].target->hash, "a") << "the first in list order";
    EXPECT_EQ(hashes(plan[0].materials), (std::vector<std::string>{"b"}));
}

TEST_F(AscensionSmartTest, StarsTwoAndFourNeverTakePart) {
    const std::vector<HeroPtr> heroes{hero("two", 1, "A", 2),  hero("two2", 1, "A", 2),
                                      hero("four", 1, "A", 4), hero("four2", 1, "A", 4),
                                      hero("one", 1, "A", 1),  hero("one2", 1, "A", 1)};
    const auto candidates = Ascension::smartCandidates(heroes);
    // Six heroes go in and the two of star 1 come out, in their old order.
    EXPECT_EQ(hashes(candidates), (std::vector<std::string>{"one", "one2"}));
    const auto plan = planSmart(candidates);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].target->hash, "one");
}

TEST_F(AscensionSmartTest, ATargetCountedTwiceIsPlannedWithFewerMaterials) {
    // Star 4 needs "same" and "diff" at star 3: one hero of the kind passes both.
    const auto plan = planSmart({hero("t", 5, "A", 3), hero("m", 1, "A", 3)});
    ASSERT_EQ(plan.size(), 1u);
    // The table asks for 1 + 1 = 2. "m" counts once for "same" and once for "diff", which reaches
    // 2 with a single hero to give up.
    EXPECT_EQ(Ascension::getAmount(*plan[0].target), 2);
    EXPECT_EQ(hashes(plan[0].materials), (std::vector<std::string>{"m"})) << "one distinct";
}

TEST_F(AscensionSmartTest, ThePlanGoesOnOverTheRestOfTheList) {
    const auto plan =
        planSmart({hero("a1", 9, "A", 1), hero("b1", 8, "B", 1), hero("a2", 7, "A", 1),
                   hero("b2", 6, "B", 1), hero("a3", 5, "A", 1)});
    // a1 takes a2 and b1 takes b2; used heroes are not offered again, so a3 is left without a
    // partner and makes no third entry.
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].target->hash, "a1");
    EXPECT_EQ(hashes(plan[0].materials), (std::vector<std::string>{"a2"}));
    EXPECT_EQ(plan[1].target->hash, "b1");
    EXPECT_EQ(hashes(plan[1].materials), (std::vector<std::string>{"b2"}));
}

TEST_F(AscensionSmartTest, AnEmptyPlanShowsTheNoticeAndNoPopup) {
    // A single hero has nobody of its kind to use up, so no plan comes out.
    own("lone", 1, "A", 1);
    Ascension& shownScreen = open();
    EXPECT_FALSE(badges->isLit(Ascension::kBadgeSmart));
    shownScreen.onSmartAscendBtn();
    EXPECT_FALSE(shown(shownScreen.smartAscendPopup));
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"No heroes to ascend"}));
}

TEST_F(AscensionSmartTest, ThePopupSendsTheTickedRowsWithShortTextHashes) {
    own("a1", 9, "A", 1);
    own("a2", 5, "A", 1);
    own("b1", 8, "B", 3);
    // Two separate pairs: A ascends from star 1 to 2, and B from 3 to 4, where b2 passes both
    // requirements.
    own("b2", 4, "B", 3);
    Ascension& shownScreen = open();
    EXPECT_TRUE(badges->isLit(Ascension::kBadgeSmart));
    shownScreen.onSmartAscendBtn();
    ASSERT_TRUE(shown(shownScreen.smartAscendPopup));
    ASSERT_EQ(shownScreen.listSmart.size(), 2u);
    const auto made = rows();
    ASSERT_EQ(made.size(), 2u);
    // Picks the row by its target's star, because the order of the found rows is not fixed.
    smartAscendPrf* threeStar = made[0]->entry.target->star == 3 ? made[0] : made[1];
    EXPECT_EQ(threeStar->entry.target->hash, "b1");
    EXPECT_EQ(threeStar->AfAscend->hero->star, 4);
    EXPECT_EQ(threeStar->content->transform()->childCount(), 1u) << "one material card";

    // choose() toggles: unticking takes the row's entry out of listSmart, ticking puts it back.
    threeStar->choose();
    EXPECT_FALSE(shown(threeStar->checkMark));
    ASSERT_EQ(shownScreen.listSmart.size(), 1u);
    smartAscendPrf* oneStar = threeStar == made[0] ? made[1] : made[0];
    oneStar->choose();
    EXPECT_FALSE(shownScreen.smartAscendBtn->interactable()) << "nothing ticked";
    // Ticked again, so exactly one row, that of a1, is left to send.
    oneStar->choose();
    ASSERT_TRUE(shownScreen.smartAscendBtn->interactable());

    shownScreen.smartAscendBtn->click();
    // The second click has to do nothing, since the button is off from the send to the reply.
    shownScreen.smartAscendBtn->click();
    const auto sent = sentWith(CmdDefine::SMART_ASCEND);
    ASSERT_EQ(sent.size(), 1u);
    const engine::ParamArray& list = sent[0].getArray("list");
    ASSERT_EQ(list.size(), 1u);
    const engine::ParamObject& row = list.getObject(0);
    EXPECT_EQ(row.kindOf("hashH"), engine::ParamKind::Text) << "a short text";
    EXPECT_EQ(row.getText("hashH"), "a1");
    // "hashH" names the target and "fission" the heroes it uses up.
    EXPECT_EQ(row.getTextArray("fission"), (std::vector<std::string>{"a2"}));

    // Any code but 0 refuses the request: the button comes back and the cache stays as it was.
    HandleHeroInfo::onMessage(reply(9));
    EXPECT_TRUE(shownScreen.smartAscendBtn->interactable()) << "refused: try again";
    EXPECT_EQ(CacheManager::Heros.Get("a1")->star, 1) << "nothing applied";
}

TEST_F(AscensionSmartTest, AReplyWithoutItemsStillShowsTheAscendedHeroes) {
    const auto a1 = own("a1", 9, "A", 1);
    own("a2", 5, "A", 1);
    Ascension& shownScreen = open();
    shownScreen.onSmartAscendBtn();
    // Calls the confirm handler directly, which sends the plan as the popup's button would.
    shownScreen.onSmartAscendConfirm();
    HandleHeroInfo::onMessage(reply(0));
    // The reply names no hero, so the new star and the removal of a2 come from the plan that was
    // sent.
    EXPECT_EQ(a1->star, 2);
    EXPECT_FALSE(CacheManager::Heros.Dict()->contains("a2"));
    EXPECT_TRUE(shownScreen.listSmart.empty());
    EXPECT_TRUE(shownScreen.listItemReturn.empty()) << "shown and emptied";
    std::vector<RewardConditions*> popups;
    engine::findObjectsOfType(popups, false);
    ASSERT_EQ(popups.size(), 1u) << "the reward popup lists the ascended hero";
    std::vector<rewardPrf*> icons;
    engine::findObjectsOfType(icons, false);
    // No items came back, so the single icon is the ascended hero's.
    EXPECT_EQ(icons.size(), 1u);
    // a1 is now of star 2 and a2 is gone, so no candidate is left.
    EXPECT_FALSE(badges->isLit(Ascension::kBadgeSmart)) << "nothing left to plan";
}

}  // namespace
