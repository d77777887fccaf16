#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "JoinPackets.h"
#include "battle/FightingHandle.h"
#include "platform/ui/Text.h"
#include "shell/C_TextLerp.h"
#include "shell/UiBuild.h"

namespace {

using battle_test::BattleFixture;
using battle_test::joinPacket;
using battle_test::ScriptedFighter;
using battle_test::ScriptedSage;
using battle_test::trace;
using battle_test::traceLines;

constexpr const char* kSage =
    R"(,"sage":{"actor_id":"S1","max_ep":100,"current_ep":0,"a_skills":[null,)"
    R"({"is_empty":false,"level":1,"id":"SS1","max_mana":50}],"u_skills":[{"level":1,"id":"SU1"}]})";

/// A move answer with one turn packet holding `actions` (and the end of the fight when set).
std::string moveAnswer(const std::string& actions, bool end = false) {
    return R"({"cmdid":23001,"ec:short":0,"move_list":[{"current_turn":0,"action":[)" + actions +
           "]" + (end ? R"(,"end_game":{"re":0,"stars":3})" : "") + "}]}";
}

std::string node(const std::string& actor, int id, const std::string& props,
                 const std::string& children = {}) {
    return R"({"actor":")" + actor + R"(","id":)" + std::to_string(id) + R"(,"props":)" + props +
           R"(,"actions":[)" + children + "]}";
}

std::string skill(const std::string& actor, int number, const std::string& targets,
                  const std::string& buffs, const std::string& children) {
    return node(actor, 0,
                "[" + std::to_string(number) + ",[" + targets + "],false,[" + buffs + "],{}]",
                children);
}

class PlayGameTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        registerFighter("H1");
        registerFighter("M1");
        sage = addPlayerSage();
        playGameObject->setActive(false);
        playGameObject->setActive(true);
        FightingHandle::onMessage(json(joinPacket(0, 0, kSage)));
        ASSERT_TRUE(runUntil([&] { return playback->isPlay; }, 5.0));
        traceLines().clear();
    }

    ScriptedFighter* fighter(const std::string& actor) const {
        return static_cast<ScriptedFighter*>(playback->heroView(actor));
    }

    ScriptedSage* sage = nullptr;
};

TEST_F(PlayGameTest, ASkillWithACounterAttackDodgeShieldDeathAndRevivalPlaysInOrder) {
    const std::string first =
        skill("A1", 0, R"("B1","B2")", "",
              node("B1", 1, "[]",
                   skill("B1", 0, R"("A1")", "",
                         node("A1", 1, "[]") + "," + node("A1", 7, "[-50,false]"))) +
                  "," + node("B1", 7, "[-100,true]") + "," + node("B2", 4, "[]") + "," +
                  node("B3", 9, R"(["B1"])", node("B3", 8, "[5]")));
    const std::string death = node("B4", 6, "[]");
    const std::string revival = skill("A1", 1, "", R"("A2")", node("A2", 10, "[500]"));
    screen.isChangeTurn = true;  // the player's move has been sent
    FightingHandle::onMessage(json(moveAnswer(first + "," + death + "," + revival)));
    ASSERT_TRUE(runUntil([&] { return screen.changeTurns == 1; }));

    EXPECT_EQ(trace(), (std::vector<std::string>{"A1 plays 2", "B1 hit", "B2 dodges", "B3 shields",
                                                 "B1 plays 2", "A1 hit", "B4 plays 6", "A1 plays 3",
                                                 "A2 buffed", "next turn"}));
    EXPECT_EQ(fighter("B1")->record.Current_hp(), 900);
    EXPECT_EQ(fighter("A1")->record.Current_hp(), 950);
    EXPECT_EQ(fighter("B3")->record.Current_ep(), 25);
    EXPECT_EQ(fighter("A2")->record.Current_hp(), 500);
    EXPECT_TRUE(fighter("B4")->isDie);
    EXPECT_TRUE(fighter("B3")->shieldUp);
    EXPECT_EQ(playback->Beaten, 0);
    EXPECT_EQ(playback->Buffed, 0);
    EXPECT_EQ(playback->countPlay, playback->sumPlay);  // every received node was played
    EXPECT_FALSE(screen.isChangeTurn);
    // The next turn gives every sage's active skills their turn energy.
    EXPECT_EQ(sage->activeEnergy, PlayGame::kTurnSageEnergy);
}

TEST_F(PlayGameTest, TheResultIsHandedOverAfterTheLastActionDividedByTheGameSpeed) {
    for (const float speed : {1.75f, 2.5f}) {
        SCOPED_TRACE(speed);
        traceLines().clear();
        screen.results.clear();
        screen.resultTimes.clear();
        manager->myTimeScale = speed;
        FightingHandle::isEndGame = false;
        playback->countActions = playback->countEndGame = 0;
        FightingHandle::onMessage(
            json(moveAnswer(skill("A1", 0, R"("B1")", "", node("B1", 7, "[-10,false]")), true)));
        ASSERT_TRUE(runUntil([&] { return !screen.results.empty(); }));
        EXPECT_EQ(screen.results[0].getInt("stars"), 3);
        ASSERT_EQ(trace().front(), "A1 plays 2");
        // After the action: the list's 0.01 s settle, then 0.6 s at the game speed; frames
        // are 20 ms long, so each wait ends at the frame that reaches it.
        const double waited = screen.resultTimes[0] - traceLines().front().time;
        EXPECT_GE(waited, 0.6 / speed);
        EXPECT_LE(waited, 0.6 / speed + 0.05);
        EXPECT_EQ(screen.changeTurns, 0);  // the fight has ended: no next turn
        engine.runFor(0.5);
        EXPECT_EQ(screen.results.size(), 1u);
    }
}

TEST_F(PlayGameTest, TargetsTheChildrenNeverNameDoNotHoldTheNextAction) {
    screen.isChangeTurn = true;
    FightingHandle::onMessage(json(moveAnswer(
        skill("A1", 0, R"("B1","B9","B2")", R"("A7")",
              node("B1", 1, "[]") + "," + node("B1", 7, "[-10,false]")) +
        "," +
        skill("A2", 0, R"("B1")", "", node("B1", 1, "[]") + "," + node("B1", 7, "[-10,false]")))));
    ASSERT_TRUE(runUntil([&] { return screen.changeTurns == 1; }));
    EXPECT_EQ(trace(), (std::vector<std::string>{"A1 plays 2", "B1 hit", "A2 plays 2", "B1 hit",
                                                 "next turn"}));
}

TEST_F(PlayGameTest, HitsAnAnimationNeverLandsLandOnceItsActorIsIdleAndNoHitLandsTwice) {
    fighter("A1")->landsHits = false;
    screen.isChangeTurn = true;
    FightingHandle::onMessage(json(moveAnswer(
        skill("A1", 0, R"("B1","B2")", R"("A3")",
              node("B1", 1, "[]") + "," + node("B1", 7, "[-50,false]") + "," + node("B2", 1, "[]") +
                  "," + node("B2", 7, "[-60,false]") + "," + node("A3", 8, "[10]")) +
        "," +
        skill("A2", 0, R"("B1")", "", node("B1", 1, "[]") + "," + node("B1", 7, "[-10,false]")))));
    ASSERT_TRUE(runUntil([&] { return screen.changeTurns == 1; }));
    engine.runFor(3.0);  // past any grace: a landed hit is not played again

    EXPECT_EQ(trace(), (std::vector<std::string>{"A1 plays 2", "B1 hit", "B2 hit", "A3 buffed",
                                                 "A2 plays 2", "B1 hit", "next turn"}));
    EXPECT_EQ(fighter("B1")->record.Current_hp(), 940);
    EXPECT_EQ(fighter("B2")->record.Current_hp(), 940);
    EXPECT_EQ(fighter("A3")->record.Current_ep(), 30);
    EXPECT_EQ(playback->Beaten, 0);
    EXPECT_EQ(playback->Buffed, 0);
}

TEST_F(PlayGameTest, AMissedSkillPlaysWithTheMissFlagAndTheListEnds) {
    screen.isChangeTurn = true;
    FightingHandle::onMessage(json(moveAnswer(node("A1", 0, R"([0,["B1"],true,[],{}])"))));
    ASSERT_TRUE(runUntil([&] { return screen.changeTurns == 1; }));
    EXPECT_EQ(trace(), (std::vector<std::string>{"A1 plays 2 missing", "next turn"}));
}

TEST_F(PlayGameTest, ASkillDuringThePlayersTurnHidesTheBoardAndShowsItAgainWithoutANewTurn) {
    screen.boardShown = true;
    FightingHandle::onMessage(json(
        R"({"cmdid":23004,"ec:short":0,"action":[)" +
        skill("A1", 3, R"("B1")", "", node("B1", 1, "[]") + "," + node("B1", 7, "[-300,true]")) +
        "]}"));
    ASSERT_TRUE(runUntil([&] { return playback->countPlay == 3 && playback->isPlay; }));
    EXPECT_TRUE(playback->isCallBoardPz);
    engine.runFor(0.5);
    EXPECT_TRUE(screen.boardShown);
    EXPECT_EQ(screen.changeTurns, 0);
    EXPECT_EQ(trace(), (std::vector<std::string>{"A1 plays 5", "B1 hit"}));
}

TEST_F(PlayGameTest, AnEmptyLastPacketStartsTheNextTurnWithoutPlayingAList) {
    FightingHandle::onMessage(json(moveAnswer("")));
    EXPECT_TRUE(playback->isEmpty);
    ASSERT_TRUE(runUntil([&] { return screen.changeTurns == 1; }, 1.0));
    EXPECT_FALSE(playback->isEmpty);
    EXPECT_EQ(playback->countActions, playback->countEndGame);
}

TEST_F(PlayGameTest, AHiddenFieldOrABusyBoardHoldsPlayback) {
    screen.isRunActions = false;
    FightingHandle::onMessage(json(moveAnswer(node("A1", 8, "[10]"))));
    engine.runFor(1.0);
    EXPECT_EQ(playback->countPlay, 0);
    screen.isRunActions = true;
    playback->positionHero->setActive(false);
    engine.runFor(1.0);
    EXPECT_EQ(playback->countPlay, 0);
    playback->positionHero->setActive(true);
    ASSERT_TRUE(runUntil([&] { return playback->countPlay == 1; }, 2.0));
    EXPECT_EQ(fighter("A1")->record.Current_ep(), 30);
}

TEST_F(PlayGameTest, CandiesFollowTheDamageTable) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},       {4999, 0},    {5000, 1},      {249999, 49},  {250000, 50},
        {260000, 51}, {500000, 83}, {5000000, 199}, {5100000, 200}};
    for (const auto& [damage, candies] : cases)
        EXPECT_EQ(PlayGame::candiesFor(damage), candies) << damage;
}

TEST_F(PlayGameTest, TotalsCountOnlyWhileShownAndCandiesFlyOnlyAtChristmas) {
    const auto counting = [this](const char* name) {
        engine::Text* text = ui_build::label(playGameObject->transform(), name, {}, 20);
        auto* counter = text->gameObject()->addComponent<C_TextLerp>();
        counter->txt = text;
        return counter;
    };
    C_TextLerp* damage = counting("Damage");
    C_TextLerp* deaths = counting("Deaths");
    playback->txtTotalDamage = damage;
    playback->txtTotalDeath = deaths;
    playback->IncreaseTotalDamage(260000, {});
    EXPECT_EQ(playback->totalDamage, 260000);
    ASSERT_TRUE(runUntil([&] { return damage->curVal == 260000; }, 5.0));
    EXPECT_EQ(damage->txt->text(), "260.000");
    EXPECT_EQ(playback->currCandy, 0);  // no event running

    manager->isChristmas = true;
    playback->IncreaseTotalDamage(0, {});
    EXPECT_EQ(playback->currCandy, 51);
    deaths->gameObject()->setActive(false);
    playback->IncreaseTotalDeath(1, {}, 3);
    EXPECT_EQ(playback->totalDeath, 0);
    EXPECT_EQ(playback->currCandy, 54);  // raised also with the kill text hidden
}

TEST_F(PlayGameTest, CheckDieNamesTheFirstLivingHero) {
    fighter("B1")->isDie = true;
    EXPECT_EQ(playback->CheckDie({"B1", "S1", "B2", "B3"}), "B2");
    EXPECT_EQ(playback->CheckDie({"B1", "S1", "X9"}), std::nullopt);
}

TEST_F(PlayGameTest, MarkingATargetMovesOnlyThatSidesMarkerAndSendsOnlyForANewOne) {
    int made = 0;
    engine::Templates::add("Prefabs/Battle/Target", [&made](const engine::Template&) {
        ++made;
        return engine::GameObject::create("Marker");
    });
    playback->targetEnemyPrb = playback->targetTeamPrb = "Prefabs/Battle/Target";
    playback->RequestTarget("B1", false);
    const engine::GameObject* first = playback->targetEnemyObj.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), fighter("B1")->transform());
    playback->RequestTarget("B1", false);
    EXPECT_EQ(made, 1);
    playback->RequestTarget("A2", true);
    playback->RequestTarget("B2", false);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(playback->targetEnemyId, "B2");
    EXPECT_EQ(playback->targetTeamId, "A2");
    EXPECT_EQ(playback->targetTeamObj->transform()->parent(), fighter("A2")->transform());
}

TEST_F(PlayGameTest, TheOverlayWritesItsSevenLines) {
    playback->status = "Request hero skill A1";
    const auto lines = playback->diagnosticLines();
    EXPECT_EQ(lines[0], "Action: 0 / 0");
    EXPECT_EQ(lines[1], "Play: True / Queue: 0");
    EXPECT_EQ(lines[3], "Beaten: 0 / Buffed: 0");
    EXPECT_EQ(lines[5], "Status: Request hero skill A1");
    EXPECT_EQ(lines[6], "Is Turn Team: True");
}

}  // namespace
