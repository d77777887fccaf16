// The hint and auto-play prefer the elements of the heroes that fight: the hero groups the
// battle fills as its fighters enter, for the fighters whose views are on the field.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardScreenFixture.h"
#include "battle/FighterTemplate.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "battle/animations/FighterScriptSettings.h"
#include "data/M_Character.h"
#include "platform/media/MediaContent.h"

namespace {

using namespace board_test;

// (5,2) up makes an ICE line of five; (1,2) down a FIRE line of three.
constexpr const char* kIceFiveOrFireThree =
    "2 2 0 2 2 1\n0 1 2 1 3 0\n4 1 3 0 2 4\n3 0 2 4 1 3\n2 4 1 3 0 2\n1 3 0 2 4 1\n0 0 4 1 3 0";
const MovePair kIceFive{{5, 2}, {6, 2}};
const MovePair kFireThree{{1, 2}, {0, 2}};

class TurnHeroElementsTest : public BoardScreenTest {
protected:
    struct Fighter {
        const char* element;
        bool onField = true;  // false: its view is hidden
        bool listed = true;   // false: the fight holds no view for it
    };

    void SetUp() override {
        engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
        FighterScriptSettings::reset();
    }
    void TearDown() override {
        FighterScriptSettings::reset();
        engine::media::setContentFolder("content");
    }

    /// The board of a fight whose team holds `fighters` (shipped heroes of the elements
    /// given), entered as the battle enters them; without fighters, the board alone.
    void fightWith(const std::vector<Fighter>& fighters) {
        if (fighters.empty()) {
            buildBoard();
            return;
        }
        buildBattleView();
        FighterTemplate::registerAll();
        PlayGame::Team team;
        for (const Fighter& f : fighters) {
            auto hero = std::make_shared<M_Character>();
            hero->isEx = true;
            hero->actor_id = "hero" + std::to_string(team.size());
            hero->id = "T1009";
            hero->element = f.element;
            hero->max_hp = hero->current_hp = 1000;
            team.push_back(std::move(hero));
        }
        const std::size_t count = team.size();
        battlePlayback->RecTeam(std::move(team), {});
        runUntil([&] { return battlePlayback->Objs.size() == count; }, 5.0);
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            const std::string id = "hero" + std::to_string(i);
            if (!fighters[i].onField)
                battlePlayback->heroView(id)->GetGameObject()->setActive(false);
            if (!fighters[i].listed) battlePlayback->Objs.erase(id);
        }
    }
    /// Ends the fight or the board.
    void leave() {
        engine::Destroy(battleRoot ? battleRoot : root);
        battleRoot = nullptr;
        root = nullptr;
        engine.step();
    }
    MovePair hinted() {
        controller->Play_SuggestPuzzle();
        const Puzzle_Prefab* from = controller->tupleSuggest.first.get();
        const Puzzle_Prefab* to = controller->tupleSuggest.second.get();
        return {from ? from->getLocation() : NoCell, to ? to->getLocation() : NoCell};
    }
};

TEST_F(TurnHeroElementsTest, TheHintFeedsTheElementsOfTheFightersOnTheField) {
    struct Case {
        const char* what;
        std::vector<Fighter> fighters;
        MovePair hint;
    } cases[] = {
        {"no battle scene", {}, kIceFive},
        {"a fire hero fights", {{"E401"}}, kFireThree},
        {"the fire hero is off the field", {{"E401", false, true}}, kIceFive},
        {"the fire hero has no view", {{"E401", true, false}}, kIceFive},
        {"an ice group off the field, a fire hero on it",
         {{"E402", false, true}, {"E401"}},
         kFireThree},
        {"only a forest hero: nothing feeds it", {{"E403"}}, kIceFive},
    };
    for (const Case& c : cases) {
        fightWith(c.fighters);
        show(kIceFiveOrFireThree);
        EXPECT_EQ(hinted(), c.hint) << c.what;
        leave();
    }
}

TEST_F(TurnHeroElementsTest, AutoPlayMakesTheMoveThatFeedsAFightingHero) {
    fightWith({{"E401"}});
    show(kIceFiveOrFireThree);
    controller->isAuto = true;
    runToEnd(controller->Mec_AutoPlay());
    ASSERT_EQ(rules.QueueReplay.size(), 1u);
    ASSERT_EQ(rules.QueueReplay[0].movePoint.size(), 1u);
    EXPECT_EQ(rules.QueueReplay[0].movePoint[0], kFireThree);
}

}  // namespace
