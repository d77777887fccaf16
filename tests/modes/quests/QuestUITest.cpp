// The quest screen against the quest extension's replies: the tabs' rows and their order, the
// points bar, the point chests with their badges and box, the countdowns with the daily reset,
// the all-time steps and the go and community buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "modes/quests/ItemAllTimeQuest.h"
#include "modes/quests/ItemChest.h"
#include "modes/quests/ItemPointQuest.h"
#include "modes/quests/NodeAllTimeQuest.h"
#include "modes/quests/NodePointQuest.h"
#include "modes/quests/QuestFixture.h"
#include "modes/quests/QuestRules.h"
#include "platform/config/BuildConfig.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFrameService.h"
#include "platform/ui/Text.h"
#include "shell/TutorialManage.h"

namespace {

using quest_fixture::QuestTest;
using quest_rules::GoBase;

/// d1 ready (5 of 5), d2 in progress, d3 claimed; 20 points (c20 at its threshold).
constexpr const char* kDaily = R"({"id:byte": 0, "time": 3726,
    "chest": {"point": 20, "complete:textArray": []},
    "list": [{"id": "d1", "complete:byte": 0, "count": 5},
             {"id": "d2", "complete:byte": 0, "count": 1},
             {"id": "d3", "complete:byte": 1, "count": 3}]})";
// 200000 seconds are 55 h 33 min 20 s, more than two days, so the hours go past 24. The chest wc
// is listed as claimed although 10 points are below its 30.
constexpr const char* kWeekly = R"({"id:byte": 1, "time": 200000,
    "chest": {"point": 10, "complete:textArray": ["wc"]},
    "list": [{"id": "w1", "complete:byte": 0, "count": 4}]})";
/// a2 at its second step (1 claimed) with 3 counted: ready; a3 claimed.
constexpr const char* kAllTime = R"({"id:byte": 2, "time": 100,
    "list": [{"id": "a2", "complete:byte": 1, "count": 3},
             {"id": "a3", "complete:byte": 1, "count": 1},
             {"id": "all5", "complete:byte": 0, "count": 2}]})";

// Each test starts with the screen already shown on the daily tab and its first request for the
// tables sent, but with no table received. A test then feeds replies and reads the rows, chests
// and badges directly from the screen's nodes.
class QuestUITest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        // The instance is read only after this call, which shows the screen; the base set-up has
        // to come first because it registers the templates and loads the definitions.
        manager->ShowQuestUI(false);
        screen = QuestUI::instance;
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        // Input is shared by all tests, and a test may end with a touch still down, so it is
        // cleared before the base tears down.
        engine::Input::reset();
        QuestTest::TearDown();
    }
    // One reply with all three kinds. Sent a second time it fills the shown tab again, which
    // builds new chest objects.
    void receiveAll() { receiveTables(std::string(kDaily) + "," + kWeekly + "," + kAllTime); }
    NodePointQuest& daily() const { return *screen->NodeDailyQuest.get(); }
    NodePointQuest& weekly() const { return *screen->NodeWeeklyQuest.get(); }
    NodeAllTimeQuest& allTime() const { return *screen->NodeAllTimeQuest.get(); }
    // Gives null for an id without a row, so a test that may lack the row checks the result before
    // using it.
    template <class Node>
    static auto* row(Node& node, const std::string& id) {
        const auto* found = node.dictQuestUI.find(id);
        return found ? found->get() : nullptr;
    }
    /// The panel's row ids in their order on screen.
    template <class Node>
    static std::vector<std::string> order(Node& node) {
        // Pairs sort by sibling index first, which gives the order on screen whatever the order of
        // the dictionary. Hidden rows are still children and so are listed too.
        std::vector<std::pair<int, std::string>> placed;
        for (const auto& [id, shown] : node.dictQuestUI)
            placed.emplace_back(shown.get()->transform()->getSiblingIndex(), id);
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> ids;
        for (const auto& entry : placed) ids.push_back(entry.second);
        return ids;
    }
    // The index follows the chest definitions: for the daily tab 0 is c20 and 1 is c50. The
    // reference is good only until the next fill of the tab, after which it must be fetched again.
    ItemChest& chestUI(NodePointQuest& node, std::size_t i) const {
        return *node.m_listChestUI.at(i).get();
    }
    // Looks at the object's own active flag and not at its parents, so a part of a hidden panel
    // can still count as shown. An empty reference counts as not shown.
    static bool shown(const auto& ref) {
        return ref.get() && ref.get()->gameObject()->activeSelf();
    }
    static bool shownObject(const engine::ObjRef<engine::GameObject>& ref) {
        return ref.get() && ref.get()->activeSelf();
    }
    static std::string text(const engine::ObjRef<engine::Text>& label) {
        return label.get()->text();
    }

    QuestUI* screen = nullptr;
};

// The daily bar runs at two rates: 10 points fill 0.1, but past 80 the same 10 points fill only
// 0.05, as 90, 100 and 120 give 0.85, 0.9 and 1.0. The points 0 and 80, and 50 on the weekly bar,
// come out 0.005 above the plain rate.
TEST(QuestRulesTest, PointsBarsFollowTheirTables) {
    const std::pair<int, float> dailyCases[] = {{0, 0.005f}, {10, 0.1f},  {80, 0.805f},
                                                {90, 0.85f}, {100, 0.9f}, {120, 1.0f}};
    for (const auto& [points, fill] : dailyCases)
        EXPECT_FLOAT_EQ(quest_rules::dailyBarFill(points), fill) << points;
    EXPECT_FLOAT_EQ(quest_rules::weeklyBarFill(10), 0.1f);
    EXPECT_FLOAT_EQ(quest_rules::weeklyBarFill(50), 0.505f);
}

TEST(QuestRulesTest, TextsReplaceOnlyTheFirstBracketedNumberAndWeeklyHoursDoNotWrap) {
    EXPECT_EQ(quest_rules::replaceFirstBracket("Win [3] fights in [2] days", "20"),
              "Win 20 fights in [2] days");
    // Brackets count only when they hold a number, so this text comes back unchanged.
    EXPECT_EQ(quest_rules::replaceFirstBracket("No [x] number", "20"), "No [x] number");
    // A clock of the day would wrap 55 hours to 07; the weekly one shows them in full.
    EXPECT_EQ(quest_rules::weeklyClock(55 * 3600 + 33 * 60 + 20), "55:33:20");
    EXPECT_EQ(quest_rules::weeklyClock(59.6), "00:00:60") << "seconds round, as the clock does";
}

// The weekly flag is part of the lookup: "enhandce" and "dark_realm" lead somewhere only for
// quests that are not weekly, "enhance" only for weekly ones. "fast-reward" and "afk" change the
// base and open no screen on it, which differs from "fight", where the base is None and nothing
// changes.
TEST(QuestRulesTest, KeywordTableGivesOneBaseAndScreenPerKeyword) {
    struct Case {
        const char* keyword;
        bool weekly;
        GoBase base;
        const char* opens;
    };
    const Case cases[] = {
        {"hero", false, GoBase::Home, "hero library"},
        {"enhandce", false, GoBase::Home, "hero library"},
        {"enhandce", true, GoBase::None, ""},
        {"enhance", true, GoBase::Home, "hero library"},
        {"enhance", false, GoBase::None, ""},
        {"tavern", true, GoBase::Home, "tavern"},
        {"blessing", false, GoBase::Home, "hero circle"},
        {"store", true, GoBase::Home, "shop"},
        {"friend", false, GoBase::Home, "friends"},
        {"fast-reward", true, GoBase::Adventure, ""},
        {"afk", false, GoBase::Adventure, ""},
        {"tower", false, GoBase::Adventure, "tower"},
        {"hunt", true, GoBase::Adventure, "hunt"},
        {"arena", false, GoBase::Adventure, "arena"},
        {"mission", true, GoBase::Adventure, "mission"},
        {"dark_realm", false, GoBase::Adventure, "expedition"},
        {"dark_realm", true, GoBase::None, ""},
        {"campaign", true, GoBase::Adventure, "campaign"},
        {"fight", false, GoBase::None, ""},
    };
    for (const Case& c : cases) {
        const auto target = quest_rules::goTarget(c.keyword, c.weekly);
        EXPECT_EQ(target.base, c.base) << c.keyword << " weekly " << c.weekly;
        EXPECT_EQ(target.opens, c.opens) << c.keyword << " weekly " << c.weekly;
    }
}

TEST_F(QuestUITest, ShowingAsksForTheTablesAndHidingDropsThem) {
    // This request comes from the showing in SetUp; the test itself has asked for nothing yet.
    EXPECT_EQ(sentWith(34000).size(), 1u);
    EXPECT_EQ(screen->currType, QuestUI::kDaily);
    // The button of the selected tab is off, so the open tab cannot be picked again.
    EXPECT_FALSE(screen->ArrayButton[0].get()->interactable());
    receiveAll();
    EXPECT_EQ(screen->m_tableQuest.size(), 3u);
    // Set by hand, so that the check after the close shows that CloseBox clears it.
    CacheManager::isEventXmas = true;
    screen->CloseBox();
    EXPECT_TRUE(screen->m_tableQuest.empty());
    EXPECT_FALSE(CacheManager::isEventXmas);
    receive(R"({"cmdid": 34001, "ec:short": 0, "id": "d1", "type:byte": 0, "point:short": 30})");
    EXPECT_FALSE(quest(0, "d1")->isComplete) << "a hidden screen lacks the kind: nothing happens";
}

// The three rows cover the three states: d1 with 5 of 5 offers the collect button and lights its
// badge, d2 with 1 of 3 offers the go button, and d3 is covered as claimed.
TEST_F(QuestUITest, DailyRowsOrderReadyThenInProgressThenClaimedWithTheirBadges) {
    receiveAll();
    EXPECT_EQ(order(daily()), (std::vector<std::string>{"d1", "d2", "d3"}));
    EXPECT_TRUE(row(daily(), "d1")->isReady());
    EXPECT_TRUE(shown(row(daily(), "d1")->btnCollect));
    EXPECT_FALSE(shown(row(daily(), "d1")->btnAdvance));
    EXPECT_EQ(text(row(daily(), "d2")->txtTimeLine), "1/3");
    EXPECT_TRUE(shown(row(daily(), "d2")->btnAdvance));
    EXPECT_TRUE(shownObject(row(daily(), "d3")->disableQuest));
    EXPECT_TRUE(row(daily(), "d3")->gameObject()->activeSelf()) << "claimed daily rows stay";
    EXPECT_TRUE(lit("daily#d1"));
    EXPECT_FALSE(lit("daily#d2"));
    // The tab's own badge is lit along with those of its entries; here both d1 and the chest c20
    // can be claimed.
    EXPECT_TRUE(lit("quests#daily"));
    EXPECT_EQ(text(daily().txtCurrentPoint), "20");
    EXPECT_FLOAT_EQ(daily().fillImage.get()->fillAmount(), 0.205f);
    EXPECT_EQ(text(row(daily(), "d1")->txtPoint), "10");
}

// The result is as if each ready row were moved to the top in turn: d1 goes up first, then d2
// lands above it. d3 with 0 of 3 keeps its place below them.
TEST_F(QuestUITest, ReadyRowsGoFirstInReverseConfigurationOrder) {
    receiveTables(R"({"id:byte": 0, "time": 10, "chest": {"point": 0, "complete:textArray": []},
        "list": [{"id": "d1", "complete:byte": 0, "count": 5},
                 {"id": "d2", "complete:byte": 0, "count": 3},
                 {"id": "d3", "complete:byte": 0, "count": 0}]})");
    EXPECT_EQ(order(daily()), (std::vector<std::string>{"d2", "d1", "d3"}));
}

// A chest shows one of three buttons: close while its points are missing, notice when it can be
// claimed, open once it is claimed. The threshold itself counts as reached, so 20 points ready
// c20.
TEST_F(QuestUITest, ChestsAreReadyAtTheirThresholdAndClaimedWhenTheServerSaysSo) {
    receiveAll();
    ItemChest& c20 = chestUI(daily(), 0);
    ItemChest& c50 = chestUI(daily(), 1);
    EXPECT_TRUE(shown(c20.btnChestNotice));
    EXPECT_FALSE(shown(c20.btnChestClose));
    EXPECT_TRUE(lit("daily#c20"));
    EXPECT_TRUE(shown(c50.btnChestClose));
    EXPECT_FALSE(lit("daily#c50"));
    EXPECT_EQ(text(c50.txtPoint), "50");

    // Only the selected tab is filled when tables arrive, so the weekly chests exist only after
    // this switch, which fills them from the tables already received.
    screen->OnTouchWeekly();
    ItemChest& wc = chestUI(weekly(), 0);
    EXPECT_TRUE(shown(wc.btnChestOpen)) << "claimed below its threshold of 30";
    EXPECT_FALSE(shown(wc.btnChestClose));
}

TEST_F(QuestUITest, ADailyClaimDimsTheRowAtTheEndAndReadiesChestsItPassed) {
    receiveAll();
    // The points in a claim's reply are the new total and not an amount to add: the bar goes from
    // 20 to 55, past the 50 of c50.
    receive(R"({"cmdid": 34001, "ec:short": 0, "id": "d1", "type:byte": 0, "point:short": 55})");
    // The row just claimed goes to the very end, below d3, which was claimed earlier.
    EXPECT_EQ(order(daily()), (std::vector<std::string>{"d2", "d3", "d1"}));
    EXPECT_TRUE(shownObject(row(daily(), "d1")->disableQuest));
    EXPECT_FALSE(shown(row(daily(), "d1")->btnCollect));
    EXPECT_FALSE(lit("daily#d1"));
    EXPECT_TRUE(quest(0, "d1")->isComplete);
    EXPECT_EQ(text(daily().txtCurrentPoint), "55");
    EXPECT_TRUE(shown(chestUI(daily(), 1).btnChestNotice)) << "c50 ready without a new fill";
    EXPECT_TRUE(lit("daily#c50"));
    // The stored table has to follow the label, or the next fill from it would bring back the old
    // 20 points.
    EXPECT_EQ(screen->m_tableQuest.at(0).currPoint, 55);
    EXPECT_EQ(rewardPopups(), 0);
}

TEST_F(QuestUITest, TappingAReadyChestClaimsAtOnceAndARefusalMakesItReadyAgain) {
    receiveAll();
    ItemChest& c20 = chestUI(daily(), 0);
    // The tap sends the claim and shows the chest as open without waiting for the answer, which
    // also puts out its badge.
    c20.btnChestNotice.get()->onClick().invoke();
    EXPECT_EQ(sentWith(34002).at(0).getText("id"), "c20");
    EXPECT_TRUE(shown(c20.btnChestOpen));
    EXPECT_FALSE(shown(c20.btnChestNotice));
    EXPECT_FALSE(lit("daily#c20"));
    EXPECT_EQ(rewardPopups(), 0) << "the rewards come with the answer";

    // A refusal names no chest, so the screen itself has to remember which claim is still waiting
    // for its answer.
    receive(R"({"cmdid": 34002, "ec:short": 3})");
    EXPECT_FALSE(chest(0, "c20")->isOpen);
    EXPECT_TRUE(shown(c20.btnChestNotice));
    EXPECT_TRUE(lit("daily#c20"));

    c20.btnChestNotice.get()->onClick().invoke();
    receiveAll();  // the tab filled again while the claim is on its way
    // Fetched anew because the fill replaced the chest objects. The tables still list c20 as
    // unclaimed, yet it must stay open while its claim is waiting, or it could be claimed twice.
    ItemChest& redrawn = chestUI(daily(), 0);
    EXPECT_TRUE(shown(redrawn.btnChestOpen));
    receive(R"({"cmdid": 34002, "ec:short": 3})");
    EXPECT_TRUE(shown(redrawn.btnChestNotice)) << "the new chest object is ready again";

    redrawn.btnChestNotice.get()->onClick().invoke();
    // The answer carries no rewards: the popup is built from the chest's definition, found by the
    // id and kind given here.
    receive(R"({"cmdid": 34002, "ec:short": 0, "id": "c20", "type:byte": 0})");
    EXPECT_EQ(rewardPopups(), 1);
    EXPECT_TRUE(chest(0, "c20")->isOpen);
    EXPECT_EQ(screen->m_tableQuest.at(0).chestComplete, std::vector<std::string>{"c20"});
}

// c20 is defined with money, a gem and a hero. The gem is left out of both lists and the hero
// stays, unlike in a quest claim's popup, which lists no heroes.
TEST_F(QuestUITest, ChestRewardsLeaveGemsOutOfBoxAndPopup) {
    receiveAll();
    ItemChest& c20 = chestUI(daily(), 0);
    ASSERT_EQ(c20.m_listItem.size(), 2u);
    EXPECT_EQ(c20.m_listItem[0]->getId(), "MON1001");
    EXPECT_EQ(c20.m_listItem[1]->getId(), "T1001");
    const auto popup = NodePointQuest::GetRewardChest("c20", 0);
    ASSERT_EQ(popup.size(), 2u);
    EXPECT_EQ(popup[1]->getId(), "T1001");
    EXPECT_TRUE(NodePointQuest::GetRewardChest("missing", 0).empty());
    // The server's word is recorded even for a chest with no definition; the popup stays away
    // because there is nothing to list.
    receive(R"({"cmdid": 34002, "ec:short": 0, "id": "missing", "type:byte": 0})");
    EXPECT_EQ(rewardPopups(), 0);
    EXPECT_EQ(screen->m_tableQuest.at(0).chestComplete, std::vector<std::string>{"missing"});
}

/// A screen point whose raycast does (or does not) reach the object.
std::optional<engine::Vec2> pointWhere(const engine::GameObject& target, bool onTarget) {
    std::vector<engine::RaycastResult> hits;
    // Tries a grid of points 25 apart and returns the first that fits, or nothing if none does; an
    // object narrower than the grid can be missed.
    for (float y = 1.0f; y < 2000.0f; y += 25.0f) {
        for (float x = 1.0f; x < 3000.0f; x += 25.0f) {
            engine::EventSystem::raycastAll({x, y}, hits);
            // The target may lie anywhere among the hits, not only on top, but the hit must be on
            // the object itself: a hit on one of its children alone does not count.
            const bool reached = std::any_of(hits.begin(), hits.end(), [&](const auto& hit) {
                return hit.gameObject.get() == &target;
            });
            if (reached == onTarget) return engine::Vec2{x, y};
        }
    }
    return std::nullopt;
}

TEST_F(QuestUITest, APressOutsideAnOpenRewardBoxClosesIt) {
    engine::registerInputFrameService();
    receiveAll();
    ItemChest& c50 = chestUI(daily(), 1);
    // Tapping a chest that is not ready opens its reward box instead of claiming; the single child
    // is the tile of c50's one reward.
    c50.btnChestClose.get()->onClick().invoke();
    ASSERT_TRUE(shownObject(c50.boxRewardChest));
    EXPECT_EQ(c50.boxRewardChest.get()->transform()->childCount(), 1);
    engine.step(3);
    EXPECT_TRUE(shownObject(c50.boxRewardChest)) << "no press, no change";
    const auto inside = pointWhere(*c50.boxRewardChest.get(), true);
    const auto outside = pointWhere(*c50.boxRewardChest.get(), false);
    ASSERT_TRUE(inside && outside);
    engine::Input::pushTouchDown(0, *inside);
    engine.step();
    // The touch is lifted and a frame passes before the next press, so that the press outside
    // counts as a new one.
    engine::Input::pushTouchUp(0, *inside);
    engine.step();
    EXPECT_TRUE(shownObject(c50.boxRewardChest)) << "a press on the box keeps it";
    engine::Input::pushTouchDown(0, *outside);
    engine.step();
    EXPECT_FALSE(shownObject(c50.boxRewardChest));
}

TEST_F(QuestUITest, DailyCountdownShowsTheTimeAndItsEndReloadsThenAsksAgain) {
    receiveAll();
    engine.step();
    // After one frame the 3726 seconds read as 3725, which is 1 x 3600 + 2 x 60 + 5.
    EXPECT_EQ(text(daily().txtTimeRefresh), "01:02:05");
    EXPECT_EQ(C_Util::TimeStampRange(3725, "HH:mm:ss"), "01:02:05");

    // Holding the old definition keeps its memory in use, so a fresh one cannot get the same
    // address and the comparison below is reliable.
    const auto before = quest(0, "d1");
    // Puts the countdown just above its end. The end then takes three frames: one passes 0, the
    // next reloads the definitions and the third asks for the tables, so the answer meets the new
    // definitions.
    daily().clock = 0.01f;
    const std::size_t asked = sentWith(34000).size();
    engine.step();  // passes 0
    EXPECT_EQ(quest(0, "d1"), before);
    engine.step();  // the reload
    EXPECT_NE(quest(0, "d1"), before) << "fresh definitions";
    EXPECT_EQ(sentWith(34000).size(), asked);
    engine.step();
    EXPECT_EQ(sentWith(34000).size(), asked + 1);
}

// The quest w1 has the target 20 and a count of 4, which gives the row's 4/20.
TEST_F(QuestUITest, WeeklyRowsReplaceTheirBracketAndTheStoppedCountdownRestartsOnANewPeriod) {
    receiveAll();
    screen->OnTouchWeekly();
    auto* w1 = row(weekly(), "w1");
    ASSERT_NE(w1, nullptr);
    EXPECT_EQ(text(w1->txtTimeLine), "4/20");
    // The running flag is reached through the weekly node's own type, while the helper returns the
    // type shared with the daily tab.
    auto& node = static_cast<NodeWeeklyQuest&>(weekly());
    EXPECT_TRUE(node.timerIsRunning);
    engine.step();
    // One frame after 200000 seconds the clock still shows the full value, because it rounds to
    // the nearest second; the daily one already shows a second less.
    EXPECT_EQ(text(node.txtTimeRefresh), "55:33:20");
    // With the clock at 0 the next frame stops the countdown, and only a table with time left sets
    // it going again.
    node.clock = 0.0f;
    engine.step();
    EXPECT_FALSE(node.timerIsRunning);
    receiveAll();
    EXPECT_TRUE(node.timerIsRunning) << "a fill with time left starts it again";
}

// The complete value counts the claimed steps and so points at the next one: with 1 claimed, a2
// aims at its second condition, 3, and its 2 counted show as 2/3. all5 shows its text instead of
// numbers and leads as long as no row is ready.
TEST_F(QuestUITest, AllTimeRowsShowStepsHideClaimedOnesAndPutAll5First) {
    screen->OnTouchAllTime();
    receiveTables(R"({"id:byte": 2, "time": 100, "list": [
        {"id": "a2", "complete:byte": 1, "count": 2},
        {"id": "a3", "complete:byte": 1, "count": 1},
        {"id": "all5", "complete:byte": 0, "count": 2}]})");
    EXPECT_EQ(order(allTime()).front(), "all5");
    EXPECT_FALSE(row(allTime(), "a3")->gameObject()->activeSelf());
    EXPECT_EQ(text(row(allTime(), "all5")->txtTimeLine), "Reach level 10");
    auto* a2 = row(allTime(), "a2");
    EXPECT_EQ(text(a2->txtTimeLine), "2/3");
    EXPECT_EQ(a2->target(), 3);
    ASSERT_EQ(a2->m_listItem.size(), 1u) << "the gem of step 2 is skipped";

    receiveAll();  // a2 now has 3 of 3: ready rows go above all5
    EXPECT_EQ(order(allTime()).front(), "a2");
    EXPECT_TRUE(lit("all_time#a2"));
    EXPECT_TRUE(lit("quests#all_time"));
}

// With steps at 1, 3 and 5 and a count of 4, the first claim moves the target to 3, which is
// already reached, and the second moves it to 5, which is not. The row must work out its state
// again after each claim without new tables.
TEST_F(QuestUITest, AMultiStepClaimWhoseNextStepIsReachedIsReadyAtOnce) {
    screen->OnTouchAllTime();
    receiveTables(R"({"id:byte": 2, "time": 100, "list": [
        {"id": "a2", "complete:byte": 0, "count": 4}]})");
    auto* a2 = row(allTime(), "a2");
    EXPECT_TRUE(a2->isReady());
    receive(R"({"cmdid": 34001, "ec:short": 0, "id": "a2", "type:byte": 2, "point:short": 0,
                "reward": [{"id": "MON1000", "count": 1}]})");
    EXPECT_EQ(rewardPopups(), 1);
    EXPECT_EQ(quest(2, "a2")->idxDisplay, 1);
    EXPECT_EQ(a2->target(), 3);
    EXPECT_TRUE(a2->isReady());
    EXPECT_TRUE(shown(a2->btnCollect));
    EXPECT_TRUE(lit("all_time#a2"));
    ASSERT_EQ(a2->m_listItem.size(), 1u);
    EXPECT_EQ(a2->nodeContentReward.get()->transform()->childCount(), 2)
        << "the old tile waits for the end of the frame";

    // This answer has no reward part; the step moves on all the same.
    receive(R"({"cmdid": 34001, "ec:short": 0, "id": "a2", "type:byte": 2, "point:short": 0})");
    EXPECT_EQ(quest(2, "a2")->idxDisplay, 2);
    EXPECT_FALSE(a2->isReady()) << "4 of 5";
    EXPECT_FALSE(lit("all_time#a2"));
}

TEST_F(QuestUITest, AClaimRewardingOnlyHeroesShowsNoPopupButClaimsTheRow) {
    screen->OnTouchAllTime();
    receiveTables(R"({"id:byte": 2, "time": 100, "list": [
        {"id": "a3", "complete:byte": 0, "count": 1}]})");
    auto* a3 = row(allTime(), "a3");
    ASSERT_NE(a3, nullptr);
    // Ready and lit are checked first, so that the checks after the claim prove a change.
    ASSERT_TRUE(a3->isReady());
    ASSERT_TRUE(lit("all_time#a3"));
    receive(R"({"cmdid": 34001, "ec:short": 0, "id": "a3", "type:byte": 2, "point:short": 0,
                "reward": [{"id": "T1001", "count": 1}]})");
    EXPECT_EQ(rewardPopups(), 0);
    EXPECT_TRUE(quest(2, "a3")->isComplete);
    EXPECT_FALSE(a3->isReady());
    EXPECT_FALSE(a3->gameObject()->activeSelf()) << "claimed all-time rows are hidden";
    // The claimed row goes to the end as well as being hidden.
    EXPECT_EQ(order(allTime()).back(), "a3");
    EXPECT_FALSE(lit("all_time#a3"));
}

// The claimed mark sits on the shared definitions, which outlive a fill. Each fill therefore has
// to write it both ways: a quest the new table no longer lists as claimed must lose its mark and
// offer its go button again.
TEST_F(QuestUITest, StaleClaimMarksAreClearedByTheNextFill) {
    receiveAll();
    EXPECT_TRUE(quest(0, "d3")->isComplete);
    receiveTables(R"({"id:byte": 0, "time": 10, "chest": {"point": 0, "complete:textArray": []},
        "list": [{"id": "d3", "complete:byte": 0, "count": 0}]})");
    EXPECT_FALSE(quest(0, "d3")->isComplete);
    EXPECT_TRUE(shown(row(daily(), "d3")->btnAdvance));
}

TEST_F(QuestUITest, FromTheCampaignTheAllTimeTabFillsWhenTheTablesArrive) {
    screen->CloseBox();
    // The argument true opens the screen on the all-time tab instead of the daily one. The tab
    // stays empty until the reply, and then only the selected tab gets rows.
    manager->ShowQuestUI(true);
    EXPECT_EQ(screen->currType, QuestUI::kAllTime);
    EXPECT_TRUE(screen->NodeAllTimeQuest.get()->gameObject()->activeSelf());
    EXPECT_FALSE(screen->NodeDailyQuest.get()->gameObject()->activeSelf());
    EXPECT_TRUE(allTime().dictQuestUI.empty());
    receiveAll();
    EXPECT_EQ(allTime().dictQuestUI.size(), 3u);
    EXPECT_TRUE(daily().dictQuestUI.empty());
}

TEST_F(QuestUITest, GoClosesTheScreenUnlessATutorialRuns) {
    receiveAll();
    auto* d3 = row(daily(), "d2");
    // A tutorial counts as running as long as this instance exists.
    engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    d3->OnTouchGoToScene();
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    // Destroyed at once and not at the end of the frame, because the next call must already find
    // no tutorial.
    engine::DestroyImmediate(TutorialManage::instance->gameObject());
    d3->OnTouchGoToScene();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(QuestUITest, CommunityQuestsReportTheirStepAndCloseOthersDoNothing) {
    // The four community quests join the all-time definitions; each page has an address.
    std::string quests = quest_fixture::kQuests;
    const std::string allTimeKey = R"("allTime": [)";
    std::string community;
    for (const char* id : {"all14", "all15", "all16", "all17"})
        community += R"({"id": ")" + std::string(id) +
                     R"(", "status": 1, "keyword": "", "display": ["1"], "condition": [1],
                        "reward": [[{"id": "MON1000", "amount": 1}]]},)";
    // The new entries go in right after the opening bracket, ahead of the existing ones, which is
    // why each of them ends with a comma.
    quests.insert(quests.find(allTimeKey) + allTimeKey.size(), community);
    tables.write("CFG_Quest/Quest", quests);
    // The definitions are loaded again, since SetUp read the table before the community quests
    // were in it.
    manager->loadConfigQuest();
    // Puts the settings back in its destructor, so they are restored even when a failed ASSERT
    // leaves the test early.
    struct PagesGuard {
        PagesGuard() {
            auto pages = engine::ParamObject::fromJson(R"({"community_group": "https://g.test/q",
                "community_social": "https://s.test/q", "community_forum": "https://f.test/q",
                "community_chat": "https://c.test/q"})");
            engine::config::replaceForTests("pages", pages.value());
        }
        ~PagesGuard() {
            engine::config::reset();
            engine::config::setFolder("config");
        }
    } pagesGuard;
    // A reference to the live list, so later openings show in it; they are counted against the
    // size noted before each tap.
    const auto& opened = engine::sdk::services().device.openedUrls();
    const char* const communityBadges[] = {"btn_community#facebook", "btn_community#reddit",
                                           "btn_community#discord"};

    screen->OnTouchAllTime();
    receiveAll();
    std::size_t openedBefore = opened.size();
    // all5 is an all-time quest but not a community one: the tap sends no step, opens no page and
    // leaves the screen open.
    row(allTime(), "all5")->OnTouchImComplete();
    EXPECT_TRUE(sentWith(34003).empty());
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(opened.size(), openedBefore);

    struct Case {
        const char* id;
        const char* page;
        const char* badge;  // null: the quest has none
    };
    for (const Case& c : {Case{"all14", "https://g.test/q", nullptr},
                          Case{"all15", "https://s.test/q", communityBadges[0]},
                          Case{"all16", "https://f.test/q", communityBadges[1]},
                          Case{"all17", "https://c.test/q", communityBadges[2]}}) {
        SCOPED_TRACE(c.id);
        // Each tap closes the screen and closing drops the tables, so every round shows it again,
        // picks the tab and receives the tables before it looks for the row.
        manager->ShowQuestUI(false);
        screen->OnTouchAllTime();
        receiveAll();
        // All three badges are lit before each tap, so the loop at the end can tell that only the
        // quest's own badge went out; for all14, which has none, all three must stay lit.
        for (const char* badge : communityBadges) badges->RecNoti(true, {badge});
        const std::size_t reports = sentWith(34003).size();
        openedBefore = opened.size();
        ItemAllTimeQuest* shownRow = row(allTime(), c.id);
        ASSERT_NE(shownRow, nullptr);
        shownRow->OnTouchImComplete();
        ASSERT_EQ(opened.size(), openedBefore + 1);
        EXPECT_EQ(opened.back(), c.page);
        // The step is sent by the tap itself, with the quest's id, in addition to opening the
        // page.
        const auto sent = sentWith(34003);
        ASSERT_EQ(sent.size(), reports + 1);
        EXPECT_EQ(sent.back().getText("id"), c.id);
        EXPECT_FALSE(screen->gameObject()->activeSelf());
        for (const char* badge : communityBadges)
            EXPECT_EQ(lit(badge), !c.badge || std::string_view(badge) != c.badge) << badge;
    }
}

}  // namespace
