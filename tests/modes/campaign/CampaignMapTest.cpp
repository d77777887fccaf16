// The campaign map: the chapter template, the battle button by stars, the next-chapter
// button, the replay walk, the tutorial gates of the battle button, the fight launch and the
// idle chest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "battle/ResultHooks.h"
#include "modes/campaign/NodeCurrentStage.h"
#include "modes/campaign/NodeStaticCampaign.h"
#include "modes/campaign/StageLine.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/DialogConfirm.h"
#include "shell/TutorialManage.h"

namespace {

using campaign_test::CampaignFixture;

// The tests put the campaign map on an area and a current station, both counted from zero, then
// press its buttons or move its marker and read the outcome from the widgets and the shared
// manager. The manager is where the pieces meet: it holds the replayed station, the enemies, the
// terrain, the finished lessons and the idle clock. Requests collect in sent, so a test that
// counts a button's request clears it once the map is open. The helpers below reach the widgets
// through stageUI and therefore need a chapter map that has been drawn.
class CampaignMapTest : public CampaignFixture {
protected:
    // The lookup runs on every call and so follows a stageUI that has been replaced; a reference
    // kept from before another openMap would belong to the earlier map.
    StageLine& line(CampaignUI& map) { return *map.stageUI->getComponentInChildren<StageLine>(); }
    NodeCurrentStage& marker(CampaignUI& map) { return *line(map).currentUI.get(); }
    // The finished list is stored before the component exists, so the lessons already count as
    // done whenever it first reads them. The caller destroys the object.
    TutorialManage& tutorial(std::vector<std::int32_t> finished) {
        manager->m_User.listTutSuccess = std::move(finished);
        return *engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    }
    std::string dialogText() {
        return dialogOf(manager->DialogConfirmOneBtn).textNotiLabel->text();
    }
};

TEST_F(CampaignMapTest, EachChapterDrawsItsOwnTemplate) {
    addChapter(3);
    std::vector<std::string> made;
    for (int chapter = 1; chapter <= 3; ++chapter) {
        // These builders hold made by reference, so they may only run while this test is in
        // progress.
        engine::Templates::add(CampaignUI::kChapterTemplate + std::to_string(chapter),
                               [&made](const engine::Template& source) {
                                   made.push_back(source.path());
                                   engine::GameObject* root = engine::GameObject::create("map");
                                   root->addComponent<StageLine>();
                                   return root;
                               });
    }
    openMap(2, 0);
    // Areas count from zero and template names from one, so area 2 asks for stage-3. Comparing the
    // whole list also shows that this template was built once and no other chapter's was.
    EXPECT_EQ(made, std::vector<std::string>{"Prefabs/Campaigns/stage-3"});
}

TEST_F(CampaignMapTest, TheMarkerStandsOnTheCurrentStationWithItsStarsAndEnemies) {
    // Stations 0 and 1 are won; station 2 is current and not listed, so it has no stars to show.
    CampaignUI& map = openMap(0, 2, R"([{"station": 0, "star:short": 3},
                                         {"station": 1, "star:short": 2}])");
    EXPECT_EQ(marker(map).curentPos, 2);
    // Both numbers of the label count from one: area 0, station 2 reads 1-3.
    EXPECT_EQ(marker(map).txtStage->text(), "1-3");
    EXPECT_FALSE(marker(map).boxStar->activeSelf());  // no star yet
    EXPECT_EQ(manager->map_bonus, "MAP_2");
    ASSERT_EQ(manager->listEnemies.size(), 1u);
    EXPECT_EQ(manager->listEnemies[0]->id, "E02");

    // Moving the marker swaps the enemies and the stars for those of station 1, whose two stars
    // light star2 and leave star3 off; interactable serves as the lit state.
    line(map).SetPositionStation(1);
    EXPECT_TRUE(marker(map).boxStar->activeSelf());
    EXPECT_TRUE(marker(map).star2->interactable());
    EXPECT_FALSE(marker(map).star3->interactable());
    EXPECT_EQ(manager->listEnemies[0]->id, "E01");
    EXPECT_EQ(manager->map_bonus, "MAP_2");  // the current station's terrain stays
}

TEST_F(CampaignMapTest, ThreeStarsTurnTheBattleButtonOffAndOneStarOn) {
    CampaignUI& map = openMap(0, 2, R"([{"station": 1, "star:short": 1},
                                         {"station": 2, "star:short": 3}])");
    // The marker starts on station 2, which has all three stars and nothing left to win. Moving it
    // to station 1 has to work the button out again.
    EXPECT_FALSE(map.btnBattle->interactable());
    line(map).SetPositionStation(1);
    EXPECT_TRUE(map.btnBattle->interactable());
}

TEST_F(CampaignMapTest, TheNextChapterOpensOnlyAtTheLastStationWithEveryStationWon) {
    struct Case {
        int current;
        std::vector<int> stars;
        bool shown;
    };
    // The first row has no zero and stands on the last station, 5. The second fails on station 3,
    // which has no stars, and the third because station 4 is not the last.
    const Case cases[] = {
        {5, {3, 1, 3, 2, 3, 3}, true},
        {5, {3, 3, 3, 0, 3, 3}, false},
        {4, {3, 3, 3, 3, 3, 3}, false},
    };
    for (const Case& test : cases) {
        setStars(0, test.stars);
        CampaignUI& map = openMap(0, test.current);
        EXPECT_EQ(map.btnNextChapter->activeSelf(), test.shown) << test.current;
        // Despite its name, the method counts the stations without any star: 3,1,3,2,3,3 gives 0
        // and 3,3,3,0,3,3 gives 1.
        EXPECT_EQ(map.CheckFullThreeStar(),
                  static_cast<int>(std::count(test.stars.begin(), test.stars.end(), 0)));
    }
}

TEST_F(CampaignMapTest, TheReplayWalkGoesDownTheWonStationsAndBackToTheCurrentOne) {
    CampaignUI& map = openMap(0, 5, R"([{"station": 0, "star:short": 3},
        {"station": 1, "star:short": 1}, {"station": 2, "star:short": 3},
        {"station": 3, "star:short": 2}, {"station": 4, "star:short": 3}])");
    // A station can be replayed when it is won with fewer than three stars, which leaves station 1
    // with one star and station 3 with two.
    ASSERT_EQ(map.lstStationMovie.size(), 2u);
    struct Step {
        void (CampaignUI::*touch)();
        int marker;
        int rebattle;
    };
    // From station 5 the walk goes down to 3 and 1, then up to 3. The next step finds no higher
    // replayable station, so it returns to the current one and resets the replay to -1, meaning
    // none.
    const Step walk[] = {{&CampaignUI::OnTouchPreStage, 3, 3},
                         {&CampaignUI::OnTouchPreStage, 1, 1},
                         {&CampaignUI::OnTouchNextStage, 3, 3},
                         {&CampaignUI::OnTouchNextStage, 5, -1}};
    for (const Step& step : walk) {
        (map.*step.touch)();
        EXPECT_EQ(marker(map).curentPos, step.marker);
        EXPECT_EQ(manager->rebattle_station, step.rebattle);
    }
    map.OnTouchNextStage();  // already on the current station
    EXPECT_EQ(marker(map).curentPos, 5);
}

TEST_F(CampaignMapTest, AWonReplayLeavesTheReplayableStations) {
    CampaignUI& map = openMap(0, 5, R"([{"station": 1, "star:short": 1},
        {"station": 3, "star:short": 2}])");
    ASSERT_TRUE(ResultHooks::removeRebattleStation);
    // The argument is a station number, not a list index: station 3 goes and station 1 stays.
    ResultHooks::removeRebattleStation(3);
    ASSERT_EQ(map.lstStationMovie.size(), 1u);
    EXPECT_EQ(map.lstStationMovie[0]->idStation, 1);
}

TEST_F(CampaignMapTest, WithNothingToReplayBothButtonsKeepTheMarkerOnTheCurrentStation) {
    // The only won station has three stars, so the replay list is empty and neither button has a
    // target.
    CampaignUI& map = openMap(0, 3, R"([{"station": 0, "star:short": 3}])");
    map.OnTouchPreStage();
    EXPECT_EQ(marker(map).curentPos, 3);
    map.OnTouchNextStage();
    EXPECT_EQ(marker(map).curentPos, 3);
    EXPECT_EQ(manager->rebattle_station, -1);
}

TEST_F(CampaignMapTest, TheBattleButtonAsksForTheCampaignSetup) {
    CampaignUI& map = openMap(0, 3);
    sent.clear();
    map.OnTouchBattle();
    EXPECT_EQ(manager->typeBattle, 0);
    const auto setup = requests(16018);
    ASSERT_EQ(setup.size(), 1u);
    EXPECT_EQ(setup[0].extension, "hero");
    // The battle type travels as text, so typeBattle 0 is sent as "0".
    EXPECT_EQ(setup[0].params.getText("type"), "0");
    EXPECT_FALSE(setup[0].params.containsKey("uid"));
}

TEST_F(CampaignMapTest, TheSageAndSummonLessonsComeBeforeTheirStations) {
    using Tut = C_Enum::TUTORIAL;
    struct Case {
        int area, current;
        std::vector<std::int32_t> finished;
        const char* dialog;  // null: the fight starts
    };
    // Each lesson guards one station: sage area 0 station 2, summon area 1 station 0. The rows try
    // it unlearned, learned, and unlearned at a neighbouring station, where it must not hold the
    // fight back.
    const Case cases[] = {
        {0, 2, {}, "LB_Learn_Sage_Skill"},
        {0, 2, {static_cast<int>(Tut::SAGE)}, nullptr},
        {0, 1, {}, nullptr},
        {1, 0, {}, "LB_TUT_Summon"},
        {1, 0, {static_cast<int>(Tut::SUMMON)}, nullptr},
        {1, 1, {}, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.area) + "-" + std::to_string(test.current));
        TutorialManage& lessons = tutorial(test.finished);
        CampaignUI& map = openMap(test.area, test.current);
        sent.clear();
        // A dialog left open by the case before would otherwise be taken for this one's.
        manager->DialogConfirmOneBtn->setActive(false);
        map.OnTouchBattle();
        EXPECT_EQ(requests(16018).size(), test.dialog ? 0u : 1u);
        EXPECT_EQ(shown(manager->DialogConfirmOneBtn), test.dialog != nullptr);
        if (test.dialog) {
            EXPECT_EQ(dialogText(), test.dialog);
        }
        engine::Destroy(lessons.gameObject());
        // The destroyed tutorial gets a frame to go away before the next case creates another.
        engine.step();
    }
}

TEST_F(CampaignMapTest, TheChestFollowsTheIdleClockInWholeSeconds) {
    openMap(0, 1);
    NodeStaticCampaign* node = NodeStaticCampaign::instance;
    ASSERT_NE(node, nullptr);
    struct Case {
        float seconds;
        const char* trigger;
    };
    // Fractions are dropped, not rounded: rounding would lift 7199.9 to 7200 and show 2h too
    // early. The last row falls back to 10 seconds, so the chest must also be able to return to
    // 0h.
    for (const Case& test : {Case{7199.9f, "0h"}, Case{7200.0f, "2h"}, Case{28799.0f, "4h"},
                             Case{28800.0f, "8h"}, Case{10.0f, "0h"}}) {
        manager->m_User.afkTime = test.seconds;
        engine.step();
        EXPECT_EQ(node->shownTrigger(), test.trigger) << test.seconds;
        EXPECT_GT(manager->m_User.afkTime, test.seconds);  // the clock runs on
    }
    // A negative value marks a stopped clock, and the frame must not add its time to it.
    manager->m_User.afkTime = -1.0f;  // no idle clock
    engine.step();
    EXPECT_EQ(manager->m_User.afkTime, -1.0f);
}

TEST_F(CampaignMapTest, ShowingTheMapAsksForThePositionEachTime) {
    router->showCampaign(true);
    router->showCampaign(false);
    router->showCampaign(true);
    // Two showings give two requests; the hiding between them sends none.
    EXPECT_EQ(requests(22001).size(), 2u);
}

}  // namespace
