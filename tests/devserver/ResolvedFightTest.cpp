/*
 * Plays small fights through ResolvedFight and checks the JSON answers against the fighters'
 * health and energy. The helpers build a join message as annotated JSON, with the player's side
 * first and the enemy's second, and turn it into a fight through fromJoin. Moves and hero skills
 * then change that fight in place, so the order of calls within a test matters: damage, energy and
 * the marked target carry over from one call to the next. The answers are parsed back into objects
 * before they are compared. The last tests follow a fight to its end, where the result is built on
 * the end template, and check which joins are refused.
 */
#include "devserver/ResolvedFight.h"

#include <gtest/gtest.h>

#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

namespace {

using devserver::ResolvedFight;

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. A parse failure is
// therefore recorded, and the test goes on with an empty object.
engine::ParamObject objectOf(const std::string& annotatedJson) {
    std::string error;
    auto object = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(object) << error << " in " << annotatedJson;
    return object.value_or(engine::ParamObject{});
}

// The strings are pasted into the JSON unescaped, so they must hold no quotes or backslashes. hp
// fills both max_hp and current_hp, so a fighter starts at full health, while ep is its starting
// energy out of 100.
std::string fighterJson(const char* actor, const char* kind, const char* element, int hp, int level,
                        int ep = 0) {
    return std::string(R"({"is_empty": false, "char_type": 0, "star": 1, "level": )") +
           std::to_string(level) + R"(, "id": ")" + kind + R"(", "actor_id": ")" + actor +
           R"(", "kingdom": "1", "max_hp": )" + std::to_string(hp) + R"(, "current_hp": )" +
           std::to_string(hp) + R"(, "max_ep": 100, "current_ep": )" + std::to_string(ep) +
           R"(, "element": ")" + element + R"(", "boss_mode": false})";
}

// A side of two fighters padded to the five formation slots.
std::string sideJson(const std::string& first, const std::string& second) {
    return R"({"team": [)" + first + ", " + second +
           R"(, {"is_empty": true}, {"is_empty": true}, {"is_empty": true}], "team_bonus": -1})";
}

// The order of the sides matters: your_id 0 makes the first entry of "player" the player's side,
// and current_turn 0 gives that side the first move. endTemplate is the JSON object that the
// result of the fight is built on.
ResolvedFight fightOf(const std::string& player, const std::string& enemy,
                      const std::string& endTemplate = "{}") {
    const engine::ParamObject join = objectOf(R"({"cmdid": 23000, "your_id": 0, "current_turn": 0,
        "player": [)" + player + ", " + enemy +
                                              "]}");
    std::string why;
    auto fight = ResolvedFight::fromJoin(join, endTemplate, &why);
    EXPECT_TRUE(fight) << why;
    return fight.value_or(ResolvedFight{});
}

// Attack 30 + 5 x level + 10 x star: level 4, star 1 strikes for 60.
ResolvedFight standardFight(const std::string& endTemplate = "{}") {
    // The two enemies have 2000 health between them and the two heroes 1000. The heroes differ in
    // element so that a gem colour can pick out A1 alone.
    return fightOf(sideJson(fighterJson("A1", "T1009", "E401", 500, 4),
                            fighterJson("A2", "H1", "E402", 500, 4)),
                   sideJson(fighterJson("B1", "M1000", "E403", 1000, 4),
                            fighterJson("B2", "M1000", "E404", 1000, 4)),
                   endTemplate);
}

// Describes one matched group of gems. combos goes only into ccount, so a test can raise the combo
// count without adding a second group.
engine::ParamObject moveOf(int gem, int count, int combos = 1) {
    return objectOf(R"({"cmdid": 23001, "combos": [{"diamond": )" + std::to_string(gem) +
                    R"(, "count": )" + std::to_string(count) + R"(}], "ccount": )" +
                    std::to_string(combos) + "}");
}

// Returns a reference into the fight, so the fight must outlive it. After a miss the failure is
// recorded and the first fighter is returned, as a reference needs something to refer to; the
// fight must therefore hold at least one fighter.
const ResolvedFight::Fighter& fighter(const ResolvedFight& fight, std::string_view actor) {
    for (const auto& f : fight.fighters())
        if (f.actorId == actor) return f;
    ADD_FAILURE() << "no fighter " << actor;
    return fight.fighters().front();
}

TEST(ResolvedFight, AMoveStrikesWithTheHeroesOfTheMatchedElementAndTheEnemyStrikesBack) {
    // Expected values are written as sums to show the rule: three gems at 60 take 180, and a
    // second combo makes that 180 x 1.1 = 198. Energy grows by 10 a gem, but only for the hero
    // whose element was matched.
    struct Case {
        const char* what;
        int gem, count, combos;
        int b1Hp, a1Energy;
    };
    const Case cases[] = {
        // fire (gem 0) feeds A1 (E401): 60 a gem
        {"three fire gems", 0, 3, 1, 1000 - 180, 30},
        {"six fire gems", 0, 6, 1, 1000 - 360, 60},
        {"a second combo adds a tenth", 0, 3, 2, 1000 - 198, 30},
        // forest (gem 1) feeds nobody of the team: A1 strikes for half its attack
        {"an element nobody has", 1, 3, 1, 1000 - 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fight for each case, since a move leaves its damage and energy behind.
        ResolvedFight fight = standardFight();
        const engine::ParamObject answer = objectOf(fight.move(moveOf(c.gem, c.count, c.combos)));
        EXPECT_EQ(answer.tryGetShort("ec"), 0);
        // Fatal, because the next line reads the array without asking whether it is there.
        ASSERT_NE(answer.tryGetArray("move_list"), nullptr);
        EXPECT_EQ(answer.getArray("move_list").size(), 2u) << "the own turn and the enemy's";
        EXPECT_EQ(fighter(fight, "B1").hp, c.b1Hp);
        EXPECT_EQ(fighter(fight, "A1").ep, c.a1Energy);
        // Both monsters strike the first living hero for their attack of 60.
        EXPECT_EQ(fighter(fight, "A1").hp, 500 - 120);
        EXPECT_FALSE(fight.ended());
    }
}

TEST(ResolvedFight, TheTurnPacketsCarryTheActionTreeThePlayerSees) {
    ResolvedFight fight = standardFight();
    const engine::ParamObject answer = objectOf(fight.move(moveOf(0, 3)));
    // own, skill and effects are references into answer, which is why the parsed answer is kept in
    // a named variable.
    const engine::ParamObject& own = answer.getArray("move_list").getObject(0);
    // current_turn names the side to move next, so the packet of the player's own turn already
    // holds 1, the enemy's index.
    EXPECT_EQ(own.tryGetInt("current_turn"), 1);
    EXPECT_EQ(own.tryGetInt("turn_count"), 1);
    const engine::ParamObject& skill = own.getArray("action").getObject(0);
    EXPECT_EQ(skill.getText("actor"), "A1");
    EXPECT_EQ(skill.tryGetInt("id"), 0);  // SKILLING
    EXPECT_EQ(skill.getArray("props").size(), 5u);
    const engine::ParamArray& effects = skill.getArray("actions");
    ASSERT_EQ(effects.size(), 3u);  // BEATEN, HEALTH_CHANGE, ENERGY
    EXPECT_EQ(effects.getObject(1).tryGetInt("id"), 7);
    // Health changes are signed: damage is negative, here 3 gems x 60 = 180 taken from the enemy.
    EXPECT_EQ(effects.getObject(1).getArray("props").tryGetInt(0), -180);
    EXPECT_EQ(effects.getObject(2).getArray("props").tryGetInt(0), 30);
    const engine::ParamObject& theirs = answer.getArray("move_list").getObject(1);
    EXPECT_EQ(theirs.tryGetInt("current_turn"), 0) << "the turn comes back to the player";
    EXPECT_EQ(theirs.tryGetInt("turn_count"), 2);
}

TEST(ResolvedFight, AMarkedEnemyTakesTheHitsAndAnOwnHeroCannotBeMarked) {
    ResolvedFight fight = standardFight();
    // With no valid mark the hits fall on the first enemy, so B1 drops to 1000 - 180 = 820.
    fight.markTarget("A2");  // not an enemy: ignored
    fight.move(moveOf(0, 3));
    EXPECT_EQ(fighter(fight, "B1").hp, 820);
    fight.markTarget("B2");
    fight.move(moveOf(0, 3));
    // B1 stays at 820 because the second move went wholly to the marked B2.
    EXPECT_EQ(fighter(fight, "B1").hp, 820);
    EXPECT_EQ(fighter(fight, "B2").hp, 820);
}

TEST(ResolvedFight, AHeroSkillNeedsFullEnergyAndStrikesEveryEnemy) {
    ResolvedFight fight = standardFight();
    EXPECT_EQ(objectOf(fight.heroSkill("A1")).tryGetShort("ec"), 1) << "energy 0 of 100";
    EXPECT_EQ(objectOf(fight.heroSkill("B1")).tryGetShort("ec"), 1) << "not the player's";
    // Ten gems at 10 energy each fill A1 to its maximum of 100 in a single move, and 10 x 60
    // leaves B1 with 400, enough to survive the skill that follows.
    fight.move(moveOf(0, 10));  // 100 energy; B1 at 1000 - 600
    ASSERT_EQ(fighter(fight, "A1").ep, 100);
    const engine::ParamObject answer = objectOf(fight.heroSkill("A1"));
    EXPECT_EQ(answer.tryGetShort("ec"), 0);
    // A hero skill is answered with a single packet rather than a move_list. It does not pass the
    // turn, so no enemy strikes back and there is no turn count.
    EXPECT_EQ(answer.tryGetInt("current_turn"), 0) << "the puzzle turn goes on";
    EXPECT_FALSE(answer.containsKey("turn_count"));
    EXPECT_EQ(answer.getArray("action").getObject(0).getArray("props").tryGetInt(0), 3);
    EXPECT_EQ(fighter(fight, "A1").ep, 0);
    EXPECT_EQ(fighter(fight, "B1").hp, 100) << "struck for 5 x 60";
    EXPECT_EQ(fighter(fight, "B2").hp, 1000 - 300);
}

TEST(ResolvedFight, TheFightEndsWonByGoodMovesAndLostByPoorOnes) {
    ResolvedFight won = standardFight(R"({"area": 0, "station": 3, "reward": []})");
    std::string last;
    // Nine gems deal 9 x 60 = 540 a move, so the enemies' 2000 health lasts four moves. The cap of
    // 20 only keeps a fight that fails to end from looping forever.
    for (int turn = 0; turn < 20 && !won.ended(); ++turn) last = won.move(moveOf(0, 9));
    ASSERT_TRUE(won.ended());
    const engine::ParamObject wonAnswer = objectOf(last);
    const engine::ParamArray& moves = wonAnswer.getArray("move_list");
    EXPECT_EQ(moves.size(), 1u) << "no enemy turn after the last enemy fell";
    const engine::ParamObject& result = moves.getObject(0).getObject("end_game");
    EXPECT_EQ(result.tryGetInt("re"), 0);
    EXPECT_EQ(result.tryGetInt("station"), 3) << "the scenario's keys are kept";
    EXPECT_EQ(result.tryGetInt("stars"), 3);
    // One entry for each of the four real fighters; the empty formation slots add none.
    EXPECT_EQ(result.getArray("statistical").size(), 4u);
    EXPECT_EQ(objectOf(won.move(moveOf(0, 3))).tryGetShort("ec"), 1) << "the fight is over";

    ResolvedFight lost = standardFight();
    // Moves of an element that no hero has deal only 30, while the two enemies take 120 a turn
    // from the heroes' 1000 health. The heroes therefore fall long before the first enemy does.
    for (int turn = 0; turn < 40 && !lost.ended(); ++turn) last = lost.move(moveOf(1, 3));
    ASSERT_TRUE(lost.ended());
    const engine::ParamObject lostAnswer = objectOf(last);
    const engine::ParamArray& lostMoves = lostAnswer.getArray("move_list");
    // A lost fight ends in the enemy's turn, so end_game is in the last packet of the list, not
    // the first.
    EXPECT_EQ(lostMoves.getObject(lostMoves.size() - 1).getObject("end_game").tryGetInt("re"), 1);
}

TEST(ResolvedFight, TheRewardsAreTheWinnersOnly) {
    const std::string withRewards = R"({"reward": [{"id": "MON1001", "amount": 1500}]})";
    // The lambda returns the array by value. A reference would point into the temporary object
    // that is destroyed when the lambda returns.
    const auto rewardsOf = [](const ResolvedFight& fight) {
        return objectOf(fight.result()).getArray("reward");
    };

    ResolvedFight won = standardFight(withRewards);
    // One move takes 540 of the enemies' 2000 health, so the fight is still open when the empty
    // result is checked.
    std::string last = won.move(moveOf(0, 9));
    EXPECT_TRUE(won.result().empty()) << "no result before the end";
    for (int turn = 0; turn < 20 && !won.ended(); ++turn) last = won.move(moveOf(0, 9));
    ASSERT_TRUE(won.ended());
    const engine::ParamObject packet = objectOf(last);
    EXPECT_EQ(packet.getArray("move_list").getObject(0).getObject("end_game"),
              objectOf(won.result()))
        << "the result is the last packet's";
    const engine::ParamArray given = rewardsOf(won);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given.getObject(0).getText("id"), "MON1001");
    EXPECT_EQ(given.getObject(0).getLong("amount"), 1500);

    ResolvedFight lost = standardFight(withRewards);
    for (int turn = 0; turn < 40 && !lost.ended(); ++turn) lost.move(moveOf(1, 3));
    ASSERT_TRUE(lost.ended());
    EXPECT_EQ(objectOf(lost.result()).tryGetInt("re"), 1);
    EXPECT_TRUE(rewardsOf(lost).empty()) << "a lost fight shows no reward";
}

// The template marks all three conditions as met, so the false expected for the third shows that
// the fight works out the verdicts itself instead of copying them.
TEST(ResolvedFight, TheResultJudgesTheConditionsAndCountsTheStarsMet) {
    const std::string conditions = R"({"condition": [{"condition": "CD001", "re": true},
        {"condition": "CD002", "re": true}, {"condition": "CD003", "re": true}]})";
    // The first hero falls to the first enemy turn; the fire hero wins in four moves.
    ResolvedFight fight = fightOf(sideJson(fighterJson("A2", "H1", "E402", 50, 4),
                                           fighterJson("A1", "T1009", "E401", 900, 4)),
                                  sideJson(fighterJson("B1", "M1000", "E403", 1000, 4),
                                           fighterJson("B2", "M1000", "E404", 1000, 4)),
                                  conditions);
    std::string last;
    for (int turn = 0; turn < 20 && !fight.ended(); ++turn) last = fight.move(moveOf(0, 9));
    ASSERT_TRUE(fight.ended());
    const engine::ParamObject answer = objectOf(last);
    const engine::ParamObject& result =
        answer.getArray("move_list").getObject(0).getObject("end_game");
    EXPECT_EQ(result.tryGetInt("re"), 0);
    const engine::ParamArray& judged = result.getArray("condition");
    ASSERT_EQ(judged.size(), 3u);
    EXPECT_EQ(judged.getObject(0).tryGetBool("re"), true);   // won
    EXPECT_EQ(judged.getObject(1).tryGetBool("re"), true);   // within 10 moves
    EXPECT_EQ(judged.getObject(2).tryGetBool("re"), false);  // a hero fell
    EXPECT_EQ(result.tryGetInt("stars"), 2);
    EXPECT_EQ(result.tryGetInt("star"), 2);
}

TEST(ResolvedFight, AJoinWithoutTwoSidesOrALivingFighterIsRefused) {
    // In order: no sides at all, two sides without fighters, and a first side without a team.
    const char* broken[] = {
        R"({"cmdid": 23000, "player": []})",
        R"({"cmdid": 23000, "player": [{"team": []}, {"team": []}]})",
        R"({"cmdid": 23000, "player": [{"nope": 1}, {"team": []}]})",
    };
    for (const char* join : broken) {
        SCOPED_TRACE(join);
        std::string why;
        EXPECT_FALSE(ResolvedFight::fromJoin(objectOf(join), "{}", &why));
        // A refusal must also give its reason, since fromJoin returns no fight to inspect.
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
