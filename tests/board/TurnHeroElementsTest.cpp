// The hint and auto-play prefer the elements of the heroes that fight: the hero groups of the
// battle scene whose fighter views are on the field.

#include <gtest/gtest.h>

#include <string>

#include "BoardScreenFixture.h"
#include "battle/PlayGame.h"
#include "platform/core/Behaviour.h"

namespace {

using namespace board_test;

class FighterView final : public engine::Behaviour {};

// (5,2) up makes an ICE line of five; (1,2) down a FIRE line of three.
constexpr const char* kIceFiveOrFireThree =
    "2 2 0 2 2 1\n0 1 2 1 3 0\n4 1 3 0 2 4\n3 0 2 4 1 3\n2 4 1 3 0 2\n1 3 0 2 4 1\n0 0 4 1 3 0";
const MovePair kIceFive{{5, 2}, {6, 2}};
const MovePair kFireThree{{1, 2}, {0, 2}};

class TurnHeroElementsTest : public BoardScreenTest {
protected:
    /// A battle scene with one fighter in the group `key`, its view on the field or not.
    void fighterIn(const std::string& key, bool onField, bool listed = true) {
        if (!battle) battle = engine::GameObject::create("PlayGame")->addComponent<PlayGame>();
        const std::string id = "hero" + std::to_string(battle->dicElmHero.size());
        engine::GameObject* object = engine::GameObject::create(id);
        if (listed) battle->Objs[id] = object->addComponent<FighterView>();
        object->setActive(onField);
        battle->dicElmHero[key].emplace_back(id, 0.0f, 0.0f, 0.0f);
    }
    MovePair hinted() {
        controller->Play_SuggestPuzzle();
        const Puzzle_Prefab* from = controller->tupleSuggest.first.get();
        const Puzzle_Prefab* to = controller->tupleSuggest.second.get();
        return {from ? from->getLocation() : NoCell, to ? to->getLocation() : NoCell};
    }

    PlayGame* battle = nullptr;
};

TEST_F(TurnHeroElementsTest, TheHintFeedsTheElementsOfTheFightersOnTheField) {
    struct Fighter {
        const char* key;
        bool onField;
        bool listed;
    };
    struct Case {
        const char* what;
        std::vector<Fighter> fighters;
        MovePair hint;
    } cases[] = {
        {"no battle scene", {}, kIceFive},
        {"a fire hero fights", {{"0E401", true, true}}, kFireThree},
        {"the fire hero is off the field", {{"0E401", false, true}}, kIceFive},
        {"the fire hero has no view", {{"0E401", true, false}}, kIceFive},
        {"an ice group off the field, a fire hero on it",
         {{"0E402", false, true}, {"0E401", true, true}},
         kFireThree},
        {"only a forest hero: nothing feeds it", {{"0E403", true, true}}, kIceFive},
    };
    for (const Case& c : cases) {
        show(kIceFiveOrFireThree);
        for (const Fighter& f : c.fighters) fighterIn(f.key, f.onField, f.listed);
        EXPECT_EQ(hinted(), c.hint) << c.what;
        if (battle) engine::Destroy(battle->gameObject());
        battle = nullptr;
        engine.step();
    }
}

TEST_F(TurnHeroElementsTest, AutoPlayMakesTheMoveThatFeedsAFightingHero) {
    show(kIceFiveOrFireThree);
    fighterIn("0E401", true);
    controller->isAuto = true;
    runToEnd(controller->Mec_AutoPlay());
    ASSERT_EQ(rules.QueueReplay.size(), 1u);
    ASSERT_EQ(rules.QueueReplay[0].movePoint.size(), 1u);
    EXPECT_EQ(rules.QueueReplay[0].movePoint[0], kFireThree);
}

}  // namespace
