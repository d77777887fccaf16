// The referral tiers: claimable milestones, the Ultimate extension, the rows, the tabs and the
// claims, which are marked only after the server's ok.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventFixture.h"
#include "data/DataHooks.h"
#include "data/TableFixture.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "shop/Referral.h"
#include "shop/ReferralRules.h"
#include "shop/referralPrf.h"

namespace {

using referral_rules::Table;

// Rule functions are called directly on small tables, while the screen tests drive a built panel
// with simulated server answers. Activating the panel sends request 35001; state() answers it with
// points and claimed milestones, showScroll() opens a tier, and claim() sends 35002, which a
// further answer accepts or refuses. The results are read back from the screen's lists, the rows
// under its scroll content and the badges. Tables made here give each milestone a prize of twice
// its points, so milestone 3 pays 6, a number that the row texts can be checked against.
Table tableOf(const std::vector<int>& points) {
    Table table;
    for (const int point : points) table.add(point, shop_test::reward("MON1000", point * 2));
    return table;
}

// Keeps the table's own iteration order, so comparing the result with a literal list checks the
// order of the milestones as well as their values.
std::vector<int> pointsOf(const Table& table) {
    std::vector<int> points;
    for (const auto& [point, prize] : table) points.push_back(point);
    return points;
}

// The amounts 1 to 5 equal the prize's place in the list, so an amount found in an extended table
// tells which prize was used. The ids repeat and could not tell that.
std::vector<M_ItemRes> fivePrizes() {
    return {shop_test::reward("MON1001", 1), shop_test::reward("MON1000", 2),
            shop_test::reward("MON1002", 3), shop_test::reward("MON1000", 4),
            shop_test::reward("MON1001", 5)};
}

TEST(ReferralRulesTest, TheUltimateExtensionAt150PointsAddsMilestones110To240Once) {
    const Table configured = tableOf({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    // The sixth milestone from the end is 50, which 150 points have passed, so an extension is
    // due. Its argument is ten less than the points: 140, or fourteen further milestones in steps
    // of ten.
    const auto argument = referral_rules::extensionArgument(configured, 150);
    ASSERT_EQ(argument, 140);
    const Table extended = referral_rules::extendUltimate(configured, fivePrizes(), *argument);
    std::vector<int> expected;
    for (int point = 10; point <= 240; point += 10) expected.push_back(point);
    EXPECT_EQ(pointsOf(extended), expected);
    // Two cycles, then a tail of four: 200 is the fifth prize, 240 the fourth.
    EXPECT_EQ(extended.find(200)->amount, 5);
    // 110 to 200 use up the five prizes twice, so 210 starts again with the first one.
    EXPECT_EQ(extended.find(210)->amount, 1);
    EXPECT_EQ(extended.find(240)->amount, 4);
    // 150 is below the new sixth-from-last milestone (190): no second extension.
    EXPECT_EQ(referral_rules::extensionArgument(extended, 150), std::nullopt);
}

TEST(ReferralRulesTest, NoExtensionBelowTheSixthFromLastOrWithFewerThanSixMilestones) {
    testing_support::ScopedLogCapture log;
    // With exactly six milestones the sixth from last is the first, 10. Nine points miss it, while
    // ten points reach it and give 10 - 10 = 0, which is a real argument and differs from having
    // none.
    EXPECT_EQ(referral_rules::extensionArgument(tableOf({10, 20, 30, 40, 50, 60}), 9),
              std::nullopt);
    EXPECT_EQ(referral_rules::extensionArgument(tableOf({10, 20, 30, 40, 50, 60}), 10), 0);
    // Five milestones have no sixth from last, so even 500 points give no argument, and the log
    // says why.
    EXPECT_EQ(referral_rules::extensionArgument(tableOf({10, 20, 30, 40, 50}), 500), std::nullopt);
    EXPECT_TRUE(log.contains("fewer than 6"));
}

TEST(ReferralRulesTest, ATopUpListShorterThanTheTailAddsOnlyThePrizesItHas) {
    testing_support::ScopedLogCapture log;
    const Table configured = tableOf({10, 20, 30, 40, 50, 60});
    // P = 40: m = 3, no cycle, a tail of four, but only two prizes.
    const Table extended = referral_rules::extendUltimate(
        configured, {shop_test::reward("MON1001", 1), shop_test::reward("MON1000", 2)}, 40);
    EXPECT_EQ(pointsOf(extended), (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80}));
    // An argument of 5 is less than one step of ten, so the table comes back with the same
    // milestones.
    EXPECT_EQ(pointsOf(referral_rules::extendUltimate(configured, fivePrizes(), 5)),
              pointsOf(configured));
}

TEST(ReferralRulesTest, ClaimableNeedsFewerPointsAndNoClaimAndNextSkipsClaimedMilestones) {
    const Table table = tableOf({1, 3, 5, 10});
    // The comparison is strict: with 5 points, milestone 5 itself is left out, 1 is already
    // claimed, and only 3 remains.
    EXPECT_EQ(referral_rules::claimable(table, 5, {1}), (referral_rules::Points{3}));
    // The second argument is an index into the list, and the search starts after it. From index 0
    // it passes the claimed 3 and 5 and finds 10; from index 2 only the claimed 10 is left, so the
    // result is -1.
    EXPECT_EQ(referral_rules::nextUnclaimed({1, 3, 5, 10}, 0, {3, 5}), 10);
    EXPECT_EQ(referral_rules::nextUnclaimed({1, 3, 5, 10}, 1, {10}), 5);
    EXPECT_EQ(referral_rules::nextUnclaimed({1, 3, 5, 10}, 2, {10}), -1);
}

TEST(ReferralRulesTest, TheDescriptionFillsThreeBracketedNumbersInTurn) {
    // The first bracketed number met stands for the points, the next different one for the amount
    // and the third for the name. A repeat of the first, as in the closing ([0]), is filled with
    // the points again.
    EXPECT_EQ(referral_rules::description("At [0] points, [1] x [2] ([0])", 30, 500, "Gold"),
              "At 30 points, 500 x Gold (30)");
    // The digit inside the brackets is not an index: [5] comes first here and so receives the
    // points.
    EXPECT_EQ(referral_rules::description("At [5] points", 30, 500, "Gold"), "At 30 points");
    EXPECT_EQ(referral_rules::description("No numbers", 30, 500, "Gold"), "No numbers");
    EXPECT_EQ(referral_rules::prizeTypeName("EQU001"), "!!!ERROR!!!: Not yet config prize");
}

// Puts a referral screen with three small tiers under the event header. Each test begins with the
// screen showing and its 35001 request already sent but not yet answered.
class ReferralTest : public shop_test::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        // Same ids and amounts as fivePrizes(), so the screen's extension of the Ultimate tier can
        // be followed with the same numbers as the rule test.
        tables.write("CFG_User/ultimatePrizeUp", R"({"list":[
            {"id":"MON1001","amount":1,"point":10},{"id":"MON1000","amount":2,"point":20},
            {"id":"MON1002","amount":3,"point":30},{"id":"MON1000","amount":4,"point":40},
            {"id":"MON1001","amount":5,"point":50}]})");
        manager->referralDict = {};
        manager->referralDict.add("Starter", tableOf({1, 3, 5}));
        manager->referralDict.add("Champion", tableOf({2}));
        manager->referralDict.add("Ultimate", tableOf({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
        panel = ui_build::child(header->transform(), "Referral");
        // The panel stays inactive while the screen is built, so that its first showing, which
        // sends the request, happens with the parts in place.
        panel->setActive(false);
        screen = Referral::build(*panel);
        panel->setActive(true);
    }
    // One entry of the answer's list. Points and claimed milestones travel as shorts, so the put
    // calls must keep these types.
    static engine::ParamObject tier(const std::string& id, short point,
                                    std::vector<std::int16_t> complete) {
        engine::ParamObject made;
        made.putText("id", id);
        made.putShort("point", point);
        made.putShortArray("complete", std::move(complete));
        return made;
    }
    // Answers 35001 for the whole screen. Champion has no points, and Legend is a tier that the
    // configuration lacks, there to show that an unknown id is left out.
    void state(short starter, std::vector<std::int16_t> starterDone, short ultimate) {
        engine::ParamObject made = answer(35001);
        made.putText("code", "ABC123");
        engine::ParamArray list;
        list.addObject(tier("Starter", starter, std::move(starterDone)));
        list.addObject(tier("Champion", 0, {}));
        list.addObject(tier("Ultimate", ultimate, {}));
        list.addObject(tier("Legend", 9, {}));
        made.putArray("list", list);
        reply(made);
    }
    // Reads the live children of the scroll content on each call, in display order, and passes
    // over children without the row component. Call it again after an answer, since a redraw may
    // replace the rows.
    std::vector<referralPrf*> rows() const {
        std::vector<referralPrf*> found;
        engine::GameObject* content = ui_build::contentOf(*screen->scroll.get());
        for (engine::Transform* t : content->transform()->children())
            if (auto* row = t->gameObject()->getComponent<referralPrf>()) found.push_back(row);
        return found;
    }
    std::vector<int> rowPoints() const {
        std::vector<int> points;
        for (const referralPrf* row : rows()) points.push_back(row->point);
        return points;
    }
    // Takes the same two steps as a player, choosing the milestone and then confirming. It needs
    // an open tier, because the request carries the tier's id.
    void claim(std::int16_t point) {
        screen->openPopUp(point);
        screen->onConfirm();
    }
    testing_support::TableFixture tables;
    engine::GameObject* panel = nullptr;
    Referral* screen = nullptr;
};

TEST_F(ReferralTest, TheStateFillsTheCodeTheClaimableListsAndTheBadges) {
    EXPECT_EQ(sentOf("invite", 35001), 1);
    state(3, {1}, 0);
    EXPECT_EQ(screen->code.get()->text(), "ABC123");
    EXPECT_EQ(screen->starterPoint, 3);
    EXPECT_EQ(screen->starterComplete, (referral_rules::Points{1}));
    // 3 equals the points: claimable on its row, but no badge for it.
    EXPECT_TRUE(screen->dictComplete.find("Starter")->empty());
    EXPECT_FALSE(badges->isLit("event2#starter"));
    EXPECT_FALSE(screen->dictComplete.contains("Legend"));
    state(4, {}, 0);
    // This answer lists no claims, yet 1 stays claimed from the first one. Of the milestones below
    // 4, that leaves only 3, and the badge lights.
    EXPECT_EQ(*screen->dictComplete.find("Starter"), (referral_rules::Points{3}));
    EXPECT_TRUE(badges->isLit("event2#starter"));
    EXPECT_EQ(screen->starterComplete, (referral_rules::Points{1}));  // claimed lists only grow
}

TEST_F(ReferralTest, RowsShowReachedMilestonesAndHideTheBarWithoutANextMilestone) {
    state(3, {1}, 0);
    screen->showScroll("Starter");
    // Milestone 1 is claimed and gets no row; 5 is not reached yet but is still shown.
    ASSERT_EQ(rowPoints(), (std::vector<int>{3, 5}));
    const referralPrf* reached = rows()[0];
    EXPECT_TRUE(reached->Collect.get()->interactable());
    EXPECT_TRUE(reached->progressObj.get()->activeSelf());
    EXPECT_FLOAT_EQ(reached->pointProgress.get()->value(), 0.0f);  // (3 - 3) / (5 - 3)
    EXPECT_EQ(reached->prizeDescription.get()->text(), "Reach 3 Starter points: 6 Diamond");
    const referralPrf* last = rows()[1];
    EXPECT_FALSE(last->Collect.get()->interactable());
    EXPECT_FALSE(last->progressObj.get()->activeSelf());
}

TEST_F(ReferralTest, ASecondTabTapClosesTheTierAndTheUltimateTabExtendsItsTable) {
    state(0, {}, 150);
    screen->showScroll("Ultimate");
    // Ten configured milestones plus the fourteen added for 150 points.
    EXPECT_EQ(rowPoints().size(), 24u);
    EXPECT_EQ(rowPoints().back(), 240);
    EXPECT_TRUE(screen->ultimateHL.get()->activeSelf());
    EXPECT_FALSE(screen->titleNode.get()->activeSelf());
    screen->showScroll("Ultimate");
    EXPECT_EQ(screen->Cid, "");
    EXPECT_TRUE(screen->titleNode.get()->activeSelf());
    EXPECT_FALSE(screen->ultimateHL.get()->activeSelf());
    screen->showScroll("Ultimate");
    // The table now ends at 240 and its sixth milestone from the end is 190, so 150 points no
    // longer call for an extension.
    EXPECT_EQ(rowPoints().back(), 240);  // not extended again
}

TEST_F(ReferralTest, EveryUltimateRowShowsItsWholeDescriptionUpToThePrizeName) {
    state(0, {}, 150);
    screen->showScroll("Ultimate");
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(rows().empty());
    for (const referralPrf* row : rows()) {
        const engine::Text& description = *row->prizeDescription.get();
        EXPECT_FALSE(description.layout().truncated) << description.text();
    }
}

TEST_F(ReferralTest, AClaimIsMarkedOnlyAfterTheOkAnswerAndKeepsTheTierOpen) {
    // Six points lie above all three Starter milestones, so 1, 3 and 5 are claimable at the start.
    state(6, {}, 0);
    screen->showScroll("Starter");
    claim(1);
    EXPECT_EQ(sentOf("invite", 35002), 1);
    EXPECT_NE(requests("invite").back().find("Starter"), std::string::npos);
    EXPECT_EQ(rowPoints(), (std::vector<int>{1, 3, 5}));  // pending: unchanged
    reply(answer(35002));
    EXPECT_EQ(screen->Cid, "Starter");
    EXPECT_EQ(rowPoints(), (std::vector<int>{3, 5}));
    EXPECT_EQ(*screen->dictComplete.find("Starter"), (referral_rules::Points{3, 5}));

    claim(3);
    // The second argument makes this a refusal. Milestone 3 must stay in both the rows and the
    // claimable list so that the player can try again.
    reply(answer(35002, 2));
    EXPECT_EQ(rowPoints(), (std::vector<int>{3, 5}));  // refused: still claimable
    EXPECT_EQ(*screen->dictComplete.find("Starter"), (referral_rules::Points{3, 5}));
    EXPECT_TRUE(badges->isLit("event2#starter"));
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(ReferralTest, ShowingTheScreenAgainShowsTheTitleWithNoTierOpen) {
    state(3, {}, 0);
    screen->showScroll("Starter");
    // Hiding and showing must clear the open tier. If Cid kept "Starter", the next tap on that tab
    // would count as a second tap and close it.
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(screen->Cid, "");
    EXPECT_TRUE(screen->titleNode.get()->activeSelf());
    EXPECT_FALSE(screen->prizeNode.get()->activeSelf());
    screen->showScroll("Starter");  // opens again rather than closing
    EXPECT_TRUE(screen->prizeNode.get()->activeSelf());
}

TEST_F(ReferralTest, ASecondShowingWithinTheGuardShowsC1002) {
    std::vector<std::string> notices;
    // Only the notice hook is borrowed: clearing every hook would leave the later tests of
    // this program without the badge and money hooks the client sets.
    const auto shownBefore = DataHooks::table().showNoti;
    DataHooks::table().showNoti = [&notices](const std::string& text, bool) {
        notices.push_back(text);
    };
    panel->setActive(false);
    panel->setActive(true);
    // The borrowed hook holds a reference to the local list, so it has to be put back before the
    // test ends.
    DataHooks::table().showNoti = shownBefore;
    // The one request is the one sent during SetUp; the second showing adds a notice and no
    // request.
    EXPECT_EQ(sentOf("invite", 35001), 1);
    EXPECT_EQ(notices, std::vector<std::string>{"C1002"});
}

}  // namespace
