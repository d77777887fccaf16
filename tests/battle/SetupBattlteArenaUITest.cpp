// The arena defence setup: the saved formation by slot, positions sent as slot numbers with
// 16019 type 7, the arena screen's mirror of the formation, and the drag between slots.
#include <gtest/gtest.h>

#include "BattleSetupFixture.h"
#include "battle/HeroDropZone.h"
#include "battle/SetupBattlteArenaUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace {

using setup_test::BattleSetupFixture;

class SetupBattlteArenaUITest : public BattleSetupFixture {
protected:
    // The hooks are set before the screen is built and shown, so it finds the test's dictionary
    // from the start. The screen is then hidden and shown once more, because the arena's
    // dictionary is emptied on showing, and the "old" entry is there to prove it.
    void SetUp() override {
        BattleSetupFixture::SetUp();
        SetupBattlteArenaUI::arena.dictDataHeroTeam = [this] { return &arenaTeam; };
        SetupBattlteArenaUI::arena.ShowMainUI = [this](double power) { shownPower = power; };
        arenaScreen = SetupBattlteArenaUI::build(nullptr);
        arenaScreen->gameObject()->setActive(true);
        engine.step();
        arenaTeam["old"] = std::make_shared<M_Character>();  // emptied at the next showing
        arenaScreen->gameObject()->setActive(false);
        arenaScreen->gameObject()->setActive(true);
    }
    void TearDown() override {
        // The hooks are static and capture this fixture, so they are cleared before it goes away.
        // Left in place, they would point at a destroyed object in the next test.
        SetupBattlteArenaUI::arena = {};
        BattleSetupFixture::TearDown();
    }

    // The hash is the kind with an "a" in front, and the formations below name heroes by hash, not
    // by kind. Each has a power of 10, so a team's total is ten times its size.
    static SetupBattlteArenaUI::Records heroes() {
        SetupBattlteArenaUI::Records list;
        for (const char* kind : {"T1001", "T1002", "T1003", "T1004"}) {
            auto record = std::make_shared<M_Character>();
            record->id = kind;
            record->hash = std::string("a") + kind;
            record->power = 10;
            list.push_back(record);
        }
        return list;
    }

    SetupBattlteArenaUI* arenaScreen = nullptr;
    SetupBattlteArenaUI::TeamDict arenaTeam;
    // Starts at a value no team can reach, so a check on it fails if ShowMainUI was not called.
    double shownPower = -1.0;
};

TEST_F(SetupBattlteArenaUITest, StoringSendsTheSlotNumbersWithTypeSevenAndGoesBack) {
    // The index in the second list is the slot. The heroes stand at 0, 2 and 4, and those numbers
    // must be sent as they are, without closing the gaps.
    arenaScreen->SetDataScreen(heroes(), {"aT1001", "", "aT1002", "", "aT1003"});
    EXPECT_EQ(arenaTeam.size(), 3u);
    EXPECT_FALSE(arenaTeam.contains("old"));
    arenaScreen->RequestUpdateTeam();  // three heroes, no confirmation
    const auto stored = requests(16019);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].extension, "hero");
    EXPECT_EQ(stored[0].params.getInt("type"), 7);
    EXPECT_EQ(teamOf(stored[0].params), (TeamArray{{"aT1001", 0}, {"aT1002", 2}, {"aT1003", 4}}));
    // Three heroes with a power of 10 each.
    EXPECT_DOUBLE_EQ(shownPower, 30.0);
    EXPECT_FALSE(arenaScreen->gameObject()->activeSelf());
    // Hidden: its own formation is cleared, the arena's mirror kept.
    EXPECT_TRUE(arenaScreen->dictDataHeroTeam.empty());
    EXPECT_EQ(arenaTeam.size(), 3u);
    // Hiding the screen keeps the mirror, so it takes this explicit call to empty it.
    arenaScreen->ClearTeam();
    EXPECT_TRUE(arenaTeam.empty());
}

TEST_F(SetupBattlteArenaUITest, PicksAndRemovalsKeepTheArenasMirrorInStep) {
    arenaScreen->SetDataScreen(heroes(), {});
    // With nobody placed the request is refused on the client: no 16019 goes out, and the player
    // gets a toast instead.
    arenaScreen->RequestUpdateTeam();
    EXPECT_TRUE(requests(16019).empty());
    EXPECT_EQ(toasts().back(), "ERR_C1607");

    // Picks fill the slots from the front in the order of the clicks, so "aT1004" takes slot 0 and
    // "aT1002" slot 1.
    arenaScreen->dictHeroLH.at("aT1004")->OnClick();
    arenaScreen->dictHeroLH.at("aT1002")->OnClick();
    EXPECT_EQ(arenaTeam.size(), 2u);
    arenaScreen->EventTouchHero(arenaScreen->dictObjHeroTeam.at("aT1004").get());
    EXPECT_EQ(arenaTeam.size(), 1u);
    EXPECT_TRUE(arenaTeam.contains("aT1002"));
    // Taking "aT1004" out does not move the others up: "aT1002" stays in slot 1.
    EXPECT_EQ(arenaScreen->BuildTeamArray(), (TeamArray{{"aT1002", 1}}));
}

TEST_F(SetupBattlteArenaUITest, ADragFromSlotOneToThreeSendsPositionThree) {
    arenaScreen->SetDataScreen(heroes(), {"", "aT1001"});
    engine::GameObject* from = arenaScreen->posL[1].get();
    engine::PointerEventData drag;
    // The handlers are called by hand here, so the test itself has to fill in the dragged object
    // that the event carries.
    drag.pointerDrag = from;
    auto* dragged = from->getComponent<HeroDraggable>();
    dragged->OnBeginDrag(drag);
    // The drop zone sits on the slot's parent, not on the slot. The drop is delivered before the
    // drag ends, the order in which an event system reports a release.
    arenaScreen->posL[3]->transform()->parent()->gameObject()->getComponent<HeroDropZone>()->OnDrop(
        drag);
    dragged->OnEndDrag(drag);
    EXPECT_EQ(arenaScreen->BuildTeamArray(), (TeamArray{{"aT1001", 3}}));
}

TEST_F(SetupBattlteArenaUITest, TheArrowsBesideTheHeroListScrollItByNineCellsAndStopAtItsEnds) {
    SetupBattlteArenaUI::Records many;
    // Eighteen heroes of one kind, told apart by their hashes. They are two steps of nine, which
    // matches the expected positions of 0, 0.5 and 1.
    for (int i = 0; i < 18; ++i) {
        auto record = std::make_shared<M_Character>();
        record->id = "T1001";
        record->hash = "h" + std::to_string(i);
        many.push_back(record);
    }
    arenaScreen->SetDataScreen(many, {"", "", "", "", ""});
    engine.step(2);  // the list lays its cells out
    engine::ScrollRect* list = arenaScreen->scrollHeroLH.get();
    ASSERT_NE(list, nullptr);
    // Returns null both for a missing object and for one without a button, so the assertions below
    // cover either case.
    const auto arrow = [this](const char* name) {
        const engine::Transform* found = arenaScreen->transform()->find(name);
        return found ? found->gameObject()->getComponent<engine::Button>() : nullptr;
    };
    engine::Button* next = arrow("NextScroll");
    engine::Button* previous = arrow("PreScroll");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    // Sets the starting point explicitly, as the expected positions are counted from the left end.
    list->setHorizontalNormalizedPosition(0.0f);
    const struct {
        engine::Button* tapped;
        float position;
    } taps[] = {{next, 0.5f},     {next, 1.0f},     {next, 1.0f},
                {previous, 0.5f}, {previous, 0.0f}, {previous, 0.0f}};
    for (const auto& tap : taps) {
        // The third tap in each direction comes when the list is already at its end. The button
        // must still accept it, and the position must stay at 1 or 0 instead of running past.
        EXPECT_TRUE(tap.tapped->click());
        EXPECT_FLOAT_EQ(list->horizontalNormalizedPosition(), tap.position);
    }
}

}  // namespace
