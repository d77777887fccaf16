// The milestone monument against its three replies: the carousel's panels and the tower box,
// the stage rows (nobody yet, cut names), the stage dialog's tabs and challenge rows, the
// collect and the badges of the arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "connection/AvaPrf.h"
#include "heroes/HeroFixture.h"
#include "modes/milestones/BoxMilestone.h"
#include "modes/milestones/DialogMilestoneInfo.h"
#include "modes/milestones/ItemChallenger.h"
#include "modes/milestones/ItemCollectChallenger.h"
#include "modes/milestones/MilestoneHandle.h"
#include "modes/milestones/MilestoneSendUtil.h"
#include "modes/milestones/MilestoneUI.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "shell/CellTemplates.h"
#include "shell/NotiManager.h"
#include "shell/rewardPrf.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;

M_ItemRes itemRes(const std::string& id, std::int64_t amount) {
    M_ItemRes made;
    made.id = id;
    made.amount = amount;
    return made;
}

/// An area with four stages of two challenges each.
std::shared_ptr<M_WoL> area(int number) {
    // The area is handed out as a shared pointer, so a test that changes an entry of `dictWol`
    // changes what the screen reads too. The number decides the area's name key: area 4 becomes
    // "WoL_area_4_name".
    auto made = std::make_shared<M_WoL>();
    made->area = number;
    made->name = "WoL_area_" + std::to_string(number) + "_name";
    for (int stage = 0; stage < 4; ++stage) {
        M_WoLProgression progression;
        progression.stage = stage;
        progression.name = "stage_" + std::to_string(stage);
        // Both challenges carry the same pair of rewards, MON1000 first and MON1001 second, so a
        // test can tell from the id alone which of the two was chosen. The description and the
        // condition follow the position k.
        for (int k = 0; k < 2; ++k)
            progression.listChallenges.push_back({.desc = "desc_" + std::to_string(k),
                                                  .condition = k,
                                                  .reward1 = itemRes("MON1000", 10),
                                                  .reward2 = itemRes("MON1001", 20)});
        // The stage number is both the key of the entry and its `stage` field. The two must agree,
        // since tests look for stages by number. The progression is moved in and must not be read
        // afterwards.
        made->listWolProgress.add(stage, std::move(progression));
    }
    return made;
}

// Builds one player object of a reply. `extra` is pasted before the closing brace, so it must
// begin with a comma, as in `, "reward": 1`. The name goes in without escaping, so a quote or
// backslash in it would break the JSON.
std::string playerJson(long long uid, int stage, const std::string& name, const char* extra = "") {
    return R"({"uid": )" + std::to_string(uid) + R"(, "stage": )" + std::to_string(stage) +
           R"(, "avatar_frame": 1, "level": 30, "name": ")" + name + R"(", "avatar": "a1")" +
           extra + "}";
}

// Fixture for the milestone screen. A test normally calls open(), feeds replies through
// receiveList() or receiveInfo(), and then reads the built objects with panels(), towerBox() and
// challengeRows(). Tests of static helpers or of the handler alone leave the screen closed.
class MilestoneTest : public HeroTest {
protected:
    // Templates and the handler are registered before a test can instantiate the scene or pass it
    // a message. The six-area table set here is the default, and a test may replace it before it
    // opens the screen.
    void SetUp() override {
        HeroTest::SetUp();
        registerCellTemplates();
        engine::Templates::add("Prefabs/Profile/AvaPrf", &AvaPrf::build);
        MilestoneHandle::registerHandler();
        MilestoneUI::registerTemplates();
        configure({0, 1, 2, 3, 4, 5});
        // The root badge goes into the tree first, because the arrow and area badges below are
        // attached under it by its id.
        badges->tree.add(MilestoneUI::kBadge, M_Node{.id = MilestoneUI::kBadge});
        for (const char* id : {MilestoneUI::kPrevBadge, MilestoneUI::kNextBadge})
            badges->UpdateTree(id, MilestoneUI::kBadge);
        // Area 1 is attached ahead of the others because it belongs to the tower box. The
        // remaining areas follow in carousel order, so the order of this list is part of the setup
        // and must not be sorted.
        for (int a : {1, 0, 2, 3, 4, 5})
            badges->UpdateTree(BoxMilestone::areaBadge(a), MilestoneUI::kBadge);
    }
    // A test that never opened the screen leaves `screen` null, hence the check. The screen is
    // destroyed before the base fixture is torn down.
    void TearDown() override {
        if (screen) engine::DestroyImmediate(screen->gameObject());
        HeroTest::TearDown();
    }
    // Starts from an empty table, so a second call replaces the areas instead of adding to them.
    // That is how a test gets rid of the six from SetUp().
    void configure(const std::vector<int>& areas) {
        manager->dictWol = {};
        for (int a : areas) manager->dictWol.add(a, area(a));
    }
    // The fatal checks only return from this function, not from the calling test. If the scene
    // can't be instantiated, `screen` stays null. The object is activated first, and the static
    // instance must then be the component found on it.
    void open() {
        engine::GameObject* root = engine::Instantiate("Other/Scenes/Milestone");
        ASSERT_NE(root, nullptr);
        root->setActive(true);
        screen = root->getComponent<MilestoneUI>();
        ASSERT_EQ(MilestoneUI::instance, screen);
    }
    /// 63000 with one player per stage in every area named.
    void receiveList(const std::vector<int>& areas, const std::string& name = "Player") {
        // Player uids are 100 plus the stage, so stage 2 belongs to uid 102 in every area listed.
        // All players share the given name.
        std::string list;
        for (int a : areas) {
            std::string players;
            for (int stage = 0; stage < 4; ++stage)
                players += (stage ? "," : "") + playerJson(100 + stage, stage, name);
            // The comma is chosen while `list` is still unchanged, so it comes before every area
            // but the first. The std::string wrapper is needed because two plain literals can't be
            // joined with +.
            list += std::string(list.empty() ? "" : ",") + R"({"area": )" + std::to_string(a) +
                    R"(, "list_player": [)" + players + "]}";
        }
        // The reply goes straight to the handler, and the tests read the panels right after it
        // without stepping the engine.
        MilestoneHandle::onMessage(
            reply(R"({"cmdid": 63000, "ec:short": 0, "list": [)" + list + "]}"));
    }
    // Collects the live panels in child order, which the tests use as the panel index. Children
    // flagged for destruction may still hang under the parent after a rebuild or a hide, and
    // counting them would give old and new panels together.
    std::vector<BoxMilestone*> panels() const {
        std::vector<BoxMilestone*> found;
        for (engine::Transform* child : screen->NodeContentA->transform()->children())
            if (!child->gameObject()->isDestroyFlagged())
                found.push_back(child->gameObject()->getComponent<BoxMilestone>());
        return found;
    }
    // Returns the first live child of the second container, or null when there is none, so callers
    // check for null before they use it.
    BoxMilestone* towerBox() const {
        for (engine::Transform* child : screen->NodeContentB->transform()->children())
            if (!child->gameObject()->isDestroyFlagged())
                return child->gameObject()->getComponent<BoxMilestone>();
        return nullptr;
    }
    // Returns the stage rows in child order. Unlike panels(), it takes every child, including one
    // flagged for destruction.
    static std::vector<ItemChallenger*> rowsOf(const BoxMilestone& box) {
        std::vector<ItemChallenger*> rows;
        for (engine::Transform* child : box.nodeContent->transform()->children())
            rows.push_back(child->gameObject()->getComponent<ItemChallenger>());
        return rows;
    }
    // Returns the dialog's live rows in child order, so that index 0 stands for challenge 0 of the
    // stage shown. Rows replaced by a newer answer are skipped.
    std::vector<ItemCollectChallenger*> challengeRows() const {
        std::vector<ItemCollectChallenger*> rows;
        for (engine::Transform* child :
             screen->DialogMilestoneInfo->NodeContent->transform()->children())
            if (!child->gameObject()->isDestroyFlagged())
                rows.push_back(child->gameObject()->getComponent<ItemCollectChallenger>());
        return rows;
    }
    // Sends the answer for one stage. `players` holds ready-made objects joined by commas. Each
    // stands for one challenge, matched by its position in the list, so repeating the same uid is
    // fine.
    void receiveInfo(int a, int stage, const std::string& players) {
        MilestoneHandle::onMessage(
            reply(R"({"cmdid": 63001, "ec:short": 0, "area": )" + std::to_string(a) +
                  R"(, "stage": )" + std::to_string(stage) + R"(, "list": [)" + players + "]}"));
    }

    // Set by open() and null before that. TearDown() destroys the game object behind it.
    MilestoneUI* screen = nullptr;
};

// The arguments of a call differ from each other, so a swap of area and stage in the second
// request, or of stage and challenge in the third, would fail here.
TEST_F(MilestoneTest, RequestsCarryTheirAreaStageAndChallenge) {
    MilestoneSendUtil::RequestGetWol();
    MilestoneSendUtil::GetWolInfo(4, 1);
    MilestoneSendUtil::RequestGetReward(2, 3, 1);
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) EXPECT_EQ(request.extension, "wol");
    EXPECT_EQ(requests[0].params.getInt("cmdid"), 63000);
    EXPECT_EQ(requests[1].params.getInt("area"), 4);
    EXPECT_EQ(requests[1].params.getInt("stage"), 1);
    EXPECT_EQ(requests[2].params.getInt("cmdid"), 63002);
    EXPECT_EQ(requests[2].params.getInt("stage"), 3);
    EXPECT_EQ(requests[2].params.getInt("challenge"), 1);
}

// Three cases in one reply: area 2 is configured and gets its players, area 3 is configured but
// not mentioned and keeps what it had, and area 9 is not configured and must not be added.
TEST_F(MilestoneTest, TheListFillsConfiguredAreasOnlyAndKeepsTheOthers) {
    M_UserMilestone kept;
    kept.uId = 7;
    (*manager->dictWol.find(3))->list_player = {kept};
    MilestoneHandle::onMessage(reply(R"({"cmdid": 63000, "ec:short": 0, "list": [
        {"area": 2, "list_player": [{"uid": 5000000000, "stage": 1, "avatar_frame": 3,
                                     "level": 6000000000, "name": "Ann", "avatar": "a9"}]},
        {"area": 9, "list_player": [{"uid": 1, "stage": 0, "avatar_frame": 0, "level": 1,
                                     "name": "X", "avatar": "a"}]}]})"));
    const auto& players = (*manager->dictWol.find(2))->list_player;
    ASSERT_EQ(players.size(), 1u);
    // Both numbers are above 4294967295, the largest unsigned 32-bit value, so they only survive
    // if the uid and the level are read as 64-bit numbers.
    EXPECT_EQ(players[0].uId, 5000000000LL);
    EXPECT_EQ(players[0].level, 6000000000LL);
    // The reply's "stage" ends up in `typeMilestone` and its "avatar_frame" in `frameId`.
    EXPECT_EQ(players[0].typeMilestone, 1);
    EXPECT_EQ(players[0].frameId, 3);
    EXPECT_EQ(players[0].uName, "Ann");
    EXPECT_EQ(players[0].avaId, "a9");
    ASSERT_EQ((*manager->dictWol.find(3))->list_player.size(), 1u);
    EXPECT_EQ((*manager->dictWol.find(3))->list_player[0].uId, 7);
    EXPECT_FALSE(manager->dictWol.contains(9));
}

TEST_F(MilestoneTest, SixAreasGiveFivePanelsAndTheTowerBox) {
    open();
    EXPECT_EQ(sent.back().cmdid, 63000);
    receiveList({0, 1, 2, 3, 4, 5});
    const auto shown = panels();
    ASSERT_EQ(shown.size(), 5u);
    // Area 1 is left out because the tower box shows it. From panel 1 on, the area is therefore
    // the panel index plus one: panel 1 shows area 2 and panel 4 shows area 5.
    const int expected[] = {0, 2, 3, 4, 5};
    for (std::size_t p = 0; p < shown.size(); ++p) {
        // This check is fatal because the next line reads through the pointer, and a panel without
        // an area is possible, as the two-area table shows.
        ASSERT_TRUE(shown[p]->m_wol);
        EXPECT_EQ(shown[p]->m_wol->area, expected[p]);
        EXPECT_EQ(rowsOf(*shown[p]).size(), 4u);
    }
    ASSERT_NE(towerBox(), nullptr);
    EXPECT_EQ(towerBox()->m_wol->area, 1);
    // A second answer rebuilds the carousel instead of adding to it.
    receiveList({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(panels().size(), 5u);
    // Hiding removes the panels.
    screen->gameObject()->setActive(false);
    EXPECT_TRUE(panels().empty());
}

// The number of panels follows the size of the table, not the area numbers: six areas gave five
// panels, and two give one. Area 7 therefore gets no panel, and the only panel is left without an
// area.
TEST_F(MilestoneTest, TheShippedTwoAreaTableShowsWithoutACrash) {
    configure({1, 7});
    open();
    receiveList({1, 7});
    const auto shown = panels();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0]->m_wol);  // panel 0 wants area 0, which the table lacks
    ASSERT_NE(towerBox(), nullptr);
    EXPECT_EQ(towerBox()->m_wol->area, 1);
}

TEST_F(MilestoneTest, StageRowsShowNobodyOrTheNameCutAtTenCharacters) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // Ten characters are already too many: a name of nine stays whole, and one of exactly ten gets
    // the dots although nothing is cut off. The Vietnamese names prove that characters are
    // counted, not bytes, since "Nguyễn Vă" has nine characters but twelve UTF-8 bytes and stays
    // whole.
    const Case cases[] = {{"Abcdefghi", "Abcdefghi"},        {"Abcdefghij", "Abcdefghij..."},
                          {"Abcdefghijkl", "Abcdefghij..."}, {"Nguyễn Văn", "Nguyễn Văn..."},
                          {"Nguyễn Vă", "Nguyễn Vă"},        {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(ItemChallenger::shortName(c.name), c.shown) << c.name;

    open();
    // Area 0 gets two players here, so its panel has two rows instead of four. The first, with uid
    // -1 and an empty name, is the stage nobody has reached yet.
    MilestoneHandle::onMessage(reply(R"({"cmdid": 63000, "ec:short": 0, "list": [
        {"area": 0, "list_player": [)" +
                                     playerJson(-1, 0, "") + "," + playerJson(8, 1, "Abcdefghij") +
                                     "]}]}"));
    const auto rows = rowsOf(*panels()[0]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->boxNoUser->activeSelf());
    EXPECT_FALSE(rows[0]->boxInfo->activeSelf());
    EXPECT_FALSE(rows[1]->boxNoUser->activeSelf());
    EXPECT_TRUE(rows[1]->boxInfo->activeSelf());
    EXPECT_EQ(rows[1]->txtName->text(), "Abcdefghij...");
    // Areas 4 and 5 have icon sets of their own. Area 2 stands for the plain set, where only the
    // stage number goes into the path.
    EXPECT_EQ(ItemChallenger::stageIcon(4, 2), "Sprites/Milestone/ic_hero_2");
    EXPECT_EQ(ItemChallenger::stageIcon(5, 0), "Sprites/Milestone/ic_alliance_0");
    EXPECT_EQ(ItemChallenger::stageIcon(2, 3), "Sprites/Milestone/ic_3");
    // A touch opens the stage dialog, which asks for the stage.
    rows[1]->OnTouchItem();
    EXPECT_TRUE(screen->DialogMilestoneInfo->gameObject()->activeSelf());
    const auto asked = sentWith(63001);
    ASSERT_EQ(asked.size(), 1u);
    // Row 1 of panel 0 was touched, so the request must name area 0 and stage 1.
    EXPECT_EQ(asked[0].getInt("area"), 0);
    EXPECT_EQ(asked[0].getInt("stage"), 1);
}

TEST_F(MilestoneTest, TheHeroAreaDialogShowsItsTwoTabs) {
    open();
    receiveList({0, 1, 2, 3, 4, 5});
    // Opening the dialog already asks for stage 0. The touch on the second tab then asks for stage
    // 1, which is why two requests are expected below.
    screen->ShowDialogMilestonInfo(*manager->dictWol.find(4), 0);
    DialogMilestoneInfo& dialog = *screen->DialogMilestoneInfo.get();
    EXPECT_TRUE(dialog.boxTabHero->activeSelf());
    EXPECT_FALSE(dialog.boxTabDefault->activeSelf());
    EXPECT_FALSE(dialog.boxTabAlliance->activeSelf());
    dialog.OnTouchDamage();
    // The selected tab's button is the one that can't be pressed, so tab 1 is locked after the
    // touch and tab 0 is free again.
    EXPECT_TRUE(dialog.ArrayButtonHero[0]->interactable());
    EXPECT_FALSE(dialog.ArrayButtonHero[1]->interactable());
    const auto asked = sentWith(63001);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].getInt("area"), 4);
    EXPECT_EQ(asked[1].getInt("stage"), 1);
    // Another area goes back to the four default tabs.
    screen->ShowDialogMilestonInfo(*manager->dictWol.find(2), 3);
    EXPECT_TRUE(dialog.boxTabDefault->activeSelf());
    EXPECT_FALSE(dialog.boxTabHero->activeSelf());
    // The dialog was opened on stage 3, so the fourth default tab is the locked one.
    EXPECT_FALSE(dialog.ArrayButton[3]->interactable());
    EXPECT_TRUE(dialog.ArrayButton[0]->interactable());
}

TEST_F(MilestoneTest, ChallengeRowsPayRewardOneOnlyForRewardOne) {
    open();
    receiveList({0, 1, 2, 3, 4, 5});
    screen->ShowDialogMilestonInfo(*manager->dictWol.find(2), 1);
    // Each pair holds the "reward" value of the answer and the item the row must offer. Only 1
    // picks the first reward; 0 and 2 both fall to the second.
    for (const auto& [saved, paid] :
         std::vector<std::pair<int, std::string>>{{1, "MON1000"}, {0, "MON1001"}, {2, "MON1001"}}) {
        const std::string extra = R"(, "reward": )" + std::to_string(saved) + R"(, "status": 1)";
        // The same stage is answered again on each pass, so the count below also shows that a new
        // answer replaces the row of the previous one.
        receiveInfo(2, 1, playerJson(1, 1, "A", extra.c_str()));
        engine.step();
        const auto rows = challengeRows();
        // The stage has two configured challenges but the answer holds one entry. A row needs
        // both, so the second challenge gets none.
        ASSERT_EQ(rows.size(), 1u) << "rows for the positions in both lists";
        ASSERT_EQ(rows[0]->m_listItem.size(), 1u);
        EXPECT_EQ(rows[0]->m_listItem[0].id, paid) << "reward " << saved;
        // Status 1 is a challenge not yet completed.
        EXPECT_TRUE(rows[0]->btnIncomplete->activeSelf());
        EXPECT_TRUE(rows[0]->boxDisable->activeSelf());
    }
    EXPECT_EQ(screen->DialogMilestoneInfo->txtDialog->text(), "stage_1");
}

TEST_F(MilestoneTest, ACollectableChallengeLightsItsBadgeAndACollectSwitchesItOff) {
    open();
    receiveList({0, 1, 2, 3, 4, 5});
    screen->ShowDialogMilestonInfo(*manager->dictWol.find(0), 2);
    // The first entry is challenge 0 with status 3, ready to collect. The second is challenge 1
    // with status 2, already collected, so it must not light a badge.
    receiveInfo(0, 2,
                playerJson(1, 2, "A", R"(, "reward": 1, "status": 3)") + "," +
                    playerJson(1, 2, "A", R"(, "reward": 1, "status": 2)"));
    const std::string badge = ItemCollectChallenger::challengeBadge(0, 2, 0);
    EXPECT_EQ(badge, "area_0_play_2_item_0");
    EXPECT_TRUE(badges->isLit(badge));
    // The light of a challenge reaches the badge of its area as well.
    EXPECT_TRUE(badges->isLit(BoxMilestone::areaBadge(0)));
    EXPECT_FALSE(badges->isLit(ItemCollectChallenger::challengeBadge(0, 2, 1)));
    auto rows = challengeRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->btnCollect->activeSelf());
    EXPECT_FALSE(rows[0]->txtComplected->activeSelf());
    EXPECT_FALSE(rows[1]->btnCollect->activeSelf());
    EXPECT_TRUE(rows[1]->txtComplected->activeSelf());

    rows[0]->OnTouchCollect();
    // The badge and the row change on the touch itself, before any answer to the request has
    // arrived.
    EXPECT_FALSE(badges->isLit(badge));
    EXPECT_FALSE(rows[0]->btnCollect->activeSelf());
    EXPECT_TRUE(rows[0]->txtComplected->activeSelf());
    const auto collected = sentWith(63002);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].getInt("area"), 0);
    EXPECT_EQ(collected[0].getInt("stage"), 2);
    EXPECT_EQ(collected[0].getInt("challenge"), 0);

    // A refused collect shows the code and leaves the row collected.
    MilestoneHandle::onMessage(reply(R"({"cmdid": 63002, "ec:short": 4})"));
    EXPECT_EQ(toastTexts().size(), 1u);
    EXPECT_TRUE(rows[0]->txtComplected->activeSelf());
    EXPECT_FALSE(rows[0]->btnCollect->activeSelf());
}

// The ids differ in their leading letters: MON, T, EQU and FRA are shown, GEM and EXP are not. The
// check is static and needs no open screen.
TEST_F(MilestoneTest, ACollectedRewardShowsThePopupUnlessItsKindIsNotPaid) {
    EXPECT_TRUE(MilestoneHandle::isShownReward(itemRes("MON1001", 1)));
    EXPECT_TRUE(MilestoneHandle::isShownReward(itemRes("T1001", 1)));
    EXPECT_TRUE(MilestoneHandle::isShownReward(itemRes("EQU1001", 1)));
    EXPECT_TRUE(MilestoneHandle::isShownReward(itemRes("FRA1001", 1)));
    EXPECT_FALSE(MilestoneHandle::isShownReward(itemRes("GEM1001", 1)));
    EXPECT_FALSE(MilestoneHandle::isShownReward(itemRes("EXP1", 1)));
}

TEST_F(MilestoneTest, ACollectAnswerShowsItsRewardWithTheWholeAmount) {
    // Gathers the reward popups that are still alive, leaving out those already flagged for
    // destruction. It runs afresh on each call, so it can be used before and after a reply.
    const auto popups = [] {
        std::vector<RewardConditions*> all;
        engine::findObjectsOfType(all, true);
        std::erase_if(
            all, [](RewardConditions* popup) { return popup->gameObject()->isDestroyFlagged(); });
        return all;
    };
    open();
    MilestoneHandle::onMessage(reply(R"({"cmdid": 63002, "ec:short": 0,
        "resource": {"id": "GEM2001", "amount": 1}})"));
    EXPECT_TRUE(popups().empty()) << "a gem is not paid";
    // The amount doesn't fit in 32 bits, so the popup's cell must receive it as a 64-bit number to
    // show it whole.
    MilestoneHandle::onMessage(reply(R"({"cmdid": 63002, "ec:short": 0,
        "resource": {"id": "MON1001", "amount": 6000000000}})"));
    const auto shown = popups();
    ASSERT_EQ(shown.size(), 1u);
    const auto* cell = shown[0]->BoxItemReward->getComponentInChildren<rewardPrf>(true);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_itemRes.id, "MON1001");
    EXPECT_EQ(cell->m_itemRes.amount, 6000000000LL);
    // An answer without its resource is logged and shows nothing.
    MilestoneHandle::onMessage(reply(R"({"cmdid": 63002, "ec:short": 0})"));
    // The one popup counted here is still the one from the MON1001 answer.
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(MilestoneTest, ArrowsLightTowardsPanelsWithSomethingToCollectButNotPastTheEnds) {
    open();
    receiveList({0, 1, 2, 3, 4, 5});
    // Panel 0 (area 0) and panel 4 (area 5) have something to collect.
    badges->RecNoti(true, {BoxMilestone::areaBadge(0), BoxMilestone::areaBadge(5)});
    // The tower box's badge sits before the panels and never lights an arrow.
    badges->RecNoti(true, {BoxMilestone::areaBadge(1)});
    struct Case {
        int panel;
        bool prev;
        bool next;
    };
    // The panel in view doesn't count for its own arrows. On panel 0 the previous arrow stays dark
    // although area 0 is lit, and the next one is lit by panel 4. Panels 1 and 3 have a lit panel
    // on each side, and panel 4 has nothing after it.
    for (const Case& c :
         {Case{0, false, true}, Case{1, true, true}, Case{3, true, true}, Case{4, true, false}}) {
        screen->CheckNotiChange(c.panel);
        EXPECT_EQ(badges->isLit(MilestoneUI::kPrevBadge), c.prev) << "panel " << c.panel;
        EXPECT_EQ(badges->isLit(MilestoneUI::kNextBadge), c.next) << "panel " << c.panel;
    }
    badges->RecNoti(false, {BoxMilestone::areaBadge(0), BoxMilestone::areaBadge(5)});
    // The arrows are worked out again by this call. The tower's badge is still lit, yet both
    // arrows go dark, even from a middle panel.
    screen->CheckNotiChange(2);
    EXPECT_FALSE(badges->isLit(MilestoneUI::kPrevBadge));
    EXPECT_FALSE(badges->isLit(MilestoneUI::kNextBadge));
}

TEST_F(MilestoneTest, AnErrorAnswerOnlyShowsTheCode) {
    open();
    receiveList({0, 1, 2, 3, 4, 5});
    // The list in the error is empty, so the five panels below prove that it was not used to
    // rebuild the carousel.
    MilestoneHandle::onMessage(reply(R"({"cmdid": 63000, "ec:short": 3, "list": []})"));
    EXPECT_EQ(toastTexts().size(), 1u);
    EXPECT_EQ(panels().size(), 5u);
    // A stage answer for an area the table lacks leaves the dialog as it was.
    receiveInfo(9, 0, playerJson(1, 0, "A", R"(, "reward": 1, "status": 3)"));
    EXPECT_TRUE(challengeRows().empty());
}

}  // namespace
