// The client binary against the in-process local server with the campaign scenario: from the
// home scene through the adventure map's campaign entry to the battle setup, a second hero
// joins the saved one, the start button sends the campaign fight, the versus intro covers the
// join and the fight begins. Screenshots of each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kCampaignRun =
    R"(# The campaign entry, the setup screen, the start and the fight's first moment.
wait-scene HomeGame
wait 60
screenshot home
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
screenshot adventure
tap 310 240             # the map's campaign button
wait-screen Campaign
wait 10
screenshot campaign
tap 1140 630            # "BATTLE": asks for the setup data
wait 60
screenshot setup
tap 206 640             # the second hero's cell joins the saved one
wait 10
screenshot setup-team
tap 1170 640            # "FIGHT"
wait 20
screenshot versus
wait 200
screenshot fight
)";

constexpr const char* kTwoHeroesRun =
    R"(# The setup with the saved hero and a second one, the station's enemies opposite.
wait-scene HomeGame
wait 60
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
tap 310 240             # the map's campaign button
wait-screen Campaign
wait 10
tap 1140 630            # "BATTLE"
wait-screen BattleSetUp
wait 30
tap 206 640             # the second hero joins slot 1
wait 10
screenshot two-heroes
)";

// Then the first hero's figure is dragged to a free slot, the second's tapped away, and the
// team fights. The formation's figures stand below their slots' centres; these points lie on a
// figure's body and outside every slot's own rectangle, so only the figure itself can take them.
const std::string kFigureRun =
    std::string(kTwoHeroesRun) +
    R"(drag 482 240 287 229 12 # the first hero's figure, below slot 0, onto slot 3
wait 10
screenshot dragged
tap 385 330             # the second hero's figure, below slot 1
wait 10
screenshot tapped
tap 1170 640            # "FIGHT"
wait 20
)";

class ClientCampaignSetupScript : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("campaign.json"); }

    std::vector<devserver::ReceivedRequest> sent(const std::string& extension,
                                                 std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
};

TEST_F(ClientCampaignSetupScript, TheCampaignEntryLeadsThroughTheSetupToTheFight) {
    const Outcome run = play(kCampaignRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    const auto names = screenshotNames(folder / "screens");
    for (const char* shot : {"setup", "setup-team", "versus", "fight"})
        EXPECT_TRUE(hasShot(names, shot)) << shot;

    const auto setup = sent("hero", 16018);
    ASSERT_EQ(setup.size(), 1u) << run.output;
    EXPECT_EQ(setup[0].params.getText("type"), "0");
    EXPECT_FALSE(setup[0].params.containsKey("uid"));

    const auto fight = sent("campaign", 22000);
    ASSERT_EQ(fight.size(), 1u) << run.output;
    EXPECT_EQ(fight[0].params.getInt("area"), 0);
    EXPECT_EQ(fight[0].params.getInt("station"), 1);  // the 22001 answer's station
    const engine::ParamArray& team = fight[0].params.getArray("team");
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team.getObject(0).getText("hashH"), "dev-hero-1");
    EXPECT_EQ(team.getObject(0).getShort("position"), 0);
    EXPECT_EQ(team.getObject(1).getText("hashH"), "dev-hero-2");
    EXPECT_EQ(team.getObject(1).getShort("position"), 1);

    // The setup screen changed when the hero joined; the versus intro covers it; the fight's
    // screen replaces it.
    const auto before = shotImage(folder / "screens", "setup");
    const auto joined = shotImage(folder / "screens", "setup-team");
    const auto versus = shotImage(folder / "screens", "versus");
    const auto fightShot = shotImage(folder / "screens", "fight");
    ASSERT_GT(before.width, 0);
    const Box wholeScreen{0, 0, before.width, before.height};
    EXPECT_GT(changedPixels(before, joined, wholeScreen), 500) << "the second hero's slot";
    EXPECT_GT(changedPixels(joined, versus, wholeScreen), 100000) << "the versus intro";
    EXPECT_GT(changedPixels(versus, fightShot, wholeScreen), 100000) << "the fight";
}

TEST_F(ClientCampaignSetupScript, AFormationFigureIsDraggedAndTappedWhereItIsDrawn) {
    const Outcome run = playWithScreenLayout(kFigureRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto fight = sent("campaign", 22000);
    ASSERT_EQ(fight.size(), 1u) << run.output;
    const engine::ParamArray& team = fight[0].params.getArray("team");
    ASSERT_EQ(team.size(), 1u) << "the tapped figure's hero left the formation";
    EXPECT_EQ(team.getObject(0).getText("hashH"), "dev-hero-1");
    EXPECT_EQ(team.getObject(0).getShort("position"), 3) << "the dragged figure's hero";

    // Every figure of the formation, both heroes and the station's four enemies, shows its
    // bar panel on the screen, and a dragged hero's panel goes with it.
    const auto screens = folder / "screens";
    const auto bars = drawnBoxes(screens, "two-heroes", "/UIHero/TopUI/FHp/Hp");
    EXPECT_EQ(bars.size(), 6u);
    for (const DrawnRect& bar : bars) {
        EXPECT_GT(bar.w, 50.0f);
        EXPECT_TRUE(bar.x >= 0 && bar.y >= 0 && bar.x + bar.w <= 1280 && bar.y + bar.h <= 720)
            << bar.x << ", " << bar.y;
    }
    const auto moved = drawnBoxes(screens, "dragged", "/UIHero/TopUI/FHp/Hp");
    const bool aboveSlotThree = std::any_of(moved.begin(), moved.end(), [](const DrawnRect& bar) {
        const float x = bar.x + bar.w / 2, y = bar.y + bar.h / 2;
        return x > 240 && x < 340 && y > 130 && y < 175;
    });
    EXPECT_TRUE(aboveSlotThree) << "the first hero's panel above its figure in slot 3";
}

TEST_F(ClientCampaignSetupScript, EveryNameAndBarPanelOfTheFormationReadsClearOfTheOthers) {
    const Outcome run = playWithScreenLayout(kTwoHeroesRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto screens = folder / "screens";
    const auto boxes = [&screens](std::initializer_list<const char*> suffixes) {
        std::vector<DrawnRect> all;
        for (const char* suffix : suffixes) {
            const auto found = drawnBoxes(screens, "two-heroes", suffix);
            all.insert(all.end(), found.begin(), found.end());
        }
        return all;
    };
    const auto names = boxes({"/holder/ground/name"});
    EXPECT_EQ(names.size(), 2u) << "both heroes' names";
    const auto panels = boxes({"/UIHero/TopUI/lvTxt", "/UIHero/TopUI/elImg", "/UIHero/TopUI/FHp",
                               "/UIHero/TopUI/EpBack", "/UIHero/TopUI/posSkill"});
    EXPECT_GE(panels.size(), 6u * 4u) << "the bar panels of two heroes and four enemies";
    const auto buttons =
        boxes({"SceneBattleSetup/btnBack", "SceneBattleSetup/RefreshHero",
               "SceneBattleSetup/btnElementChart", "SceneBattleSetup/btnChestReward",
               "SceneBattleSetup/btnAllies", "SceneBattleSetup/btnMercenaries",
               "SceneBattleSetup/btnSageSkill", "SceneBattleSetup/btnStartBattle"});
    EXPECT_EQ(buttons.size(), 8u);
    const auto where = [](const DrawnRect& box) {
        return std::to_string(box.x) + ", " + std::to_string(box.y);
    };
    for (const DrawnRect& part : panels) {
        EXPECT_TRUE(part.x >= 0 && part.y >= 0 && part.x + part.w <= 1280 && part.y + part.h <= 720)
            << "a bar panel's part outside the canvas at " << where(part);
        for (const DrawnRect& name : names)
            EXPECT_FALSE(overlap(part, name))
                << "a bar panel at " << where(part) << " over the name at " << where(name);
        for (const DrawnRect& button : buttons)
            EXPECT_FALSE(overlap(part, button))
                << "a bar panel at " << where(part) << " over the button at " << where(button);
    }
}

}  // namespace
