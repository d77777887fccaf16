#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "JoinPackets.h"
#include "battle/FightingHandle.h"
#include "battle/M_Action.h"
#include "platform/core/Scheduler.h"
#include "support/LogCapture.h"

namespace {

using battle_test::BattleFixture;
using battle_test::joinPacket;
using battle_test::ScriptedFighter;
using Mode = C_Enum::HeroMode;

class FightingHandleTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        registerFighter("H1");
        registerFighter("M1");
    }

    /// Pushes the join and frames until every fighter has its view.
    void join(const std::string& packet, std::size_t fighters = 7) {
        FightingHandle::onMessage(json(packet));
        // The views appear over several frames, so the wait is on their number. An ASSERT in a
        // helper leaves only the helper: after a timeout the test body still runs on, with views
        // missing.
        ASSERT_TRUE(runUntil([&] { return playback->Objs.size() == fighters; }, 5.0));
    }

    // The view is dereferenced unchecked, so call this only after join() and with an actor the
    // packet contains.
    Mode modeOf(const std::string& actor) const {
        return playback->heroView(actor)->character().mode;
    }
};

// One and the same join packet is played under four battle kinds, so a difference in the modes can
// only come from typeBattle and id_DG.
TEST_F(FightingHandleTest, EnemyModesFollowTheBattleKind) {
    struct Case {
        const char* name;
        C_Enum::ETeamType kind;
        C_Enum::ID_DarkGate gate;
        std::vector<Mode> enemies;  // B1..B4
    };
    const Case cases[] = {
        {"campaign",
         C_Enum::ETeamType::CAMPAIGN,
         C_Enum::ID_DarkGate::None,
         {Mode::Default, Mode::Default, Mode::Default, Mode::Default}},
        {"dark realm",
         C_Enum::ETeamType::DARK_GATE,
         C_Enum::ID_DarkGate::DarkRealm,
         {Mode::Default, Mode::BossDR, Mode::Default, Mode::Default}},
        {"endless night",
         C_Enum::ETeamType::DARK_GATE,
         C_Enum::ID_DarkGate::EndlessNight,
         {Mode::DefaultEN, Mode::BossEN, Mode::DefaultEN, Mode::DefaultEN}},
        {"monster hunt",
         C_Enum::ETeamType::MONTER_HUNT,
         C_Enum::ID_DarkGate::None,
         {Mode::BossMT, Mode::BossMT, Mode::BossMT, Mode::BossMT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind and gate are set before the view is shown again and before the join, so that both
        // steps already see the new battle.
        manager->typeBattle = static_cast<std::int32_t>(c.kind);
        manager->id_DG = c.gate;
        // join() waits for seven entries in Objs; seven left over from the previous case would
        // satisfy it at once, before the new views exist.
        playGameObject->setActive(false);
        playGameObject->setActive(true);  // set up afresh, as each fight shows the view
        join(joinPacket(0, 0));
        // Actors count from 1 and the list from 0, so i = 1 checks B2, the one place where the two
        // dark gate cases expect a boss.
        for (std::size_t i = 0; i < c.enemies.size(); ++i)
            EXPECT_EQ(modeOf("B" + std::to_string(i + 1)), c.enemies[i]) << i;
        // The player's side keeps the default mode even in the endless night, where ordinary
        // enemies get DefaultEN.
        EXPECT_EQ(modeOf("A2"), Mode::Default);
        EXPECT_EQ(playback->heroView("B1")->character().team, 1);
        // The enemies stand on the layout of the battle kind.
        const PlayGame::Anchors& anchors =
            c.kind == C_Enum::ETeamType::MONTER_HUNT      ? playback->posRMT
            : c.gate == C_Enum::ID_DarkGate::DarkRealm    ? playback->posRDR
            : c.gate == C_Enum::ID_DarkGate::EndlessNight ? playback->posREN
                                                          : playback->posR;
        // The monster hunt is picked by its kind because its gate is None, which would otherwise
        // lead to the campaign's posR. No child here would mean that the enemies were placed on
        // another layout.
        EXPECT_EQ(anchors[1]->transform()->childCount(), 1);
    }
}

// The two joins run in one test so that isTeam, initPz and isChangeTurn are seen to flip from one
// to the next, not merely to hold a starting value.
TEST_F(FightingHandleTest, TheBoardIsLaidOutAtTheJoinOnlyWhenThePlayerMovesFirst) {
    join(joinPacket(1, 0));  // the player is index 1 (team B), index 0 moves first
    EXPECT_FALSE(FightingHandle::isTeam);
    EXPECT_TRUE(screen.laidOut.empty());
    EXPECT_FALSE(FightingHandle::initPz);
    EXPECT_TRUE(screen.isChangeTurn);
    // The player's own side stands on the left: B1 is now the player's.
    EXPECT_EQ(playback->heroView("B1")->character().team, 0);

    playGameObject->setActive(false);
    playGameObject->setActive(true);
    join(joinPacket(0, 0));
    EXPECT_TRUE(FightingHandle::isTeam);
    // laidOut gathers boards over both joins, so a size of 1 also shows that the first join added
    // none, even after all its fighters had appeared.
    ASSERT_EQ(screen.laidOut.size(), 1u);
    EXPECT_EQ(screen.laidOut[0], json(joinPacket(0, 0)).getIntArray("puzzle"));
    EXPECT_TRUE(FightingHandle::initPz);
    EXPECT_FALSE(screen.isChangeTurn);
}

TEST_F(FightingHandleTest, AJoinRecordsItsPacketShowsWillFightAndGroupsFightersByElement) {
    // A step left from an earlier fight is planted here; the join has to replace the queue with a
    // lone Init, not append to it.
    screen.recording.queueTT = {ReplayFighting::TT::AfterMove};
    join(joinPacket(0, 0));
    EXPECT_EQ(screen.recording.queueTT, std::deque<ReplayFighting::TT>{ReplayFighting::TT::Init});
    ASSERT_TRUE(screen.recording.InitPackage);
    // The recording keeps the packet as JSON text, so the expected value goes through the same
    // parse and toJson; comparing with the raw string could fail on formatting alone.
    EXPECT_EQ(*screen.recording.InitPackage, json(joinPacket(0, 0)).toJson());
    EXPECT_EQ(screen.turns, std::vector<std::int32_t>{0});
    // The static_cast relies on the views coming from the templates registered in SetUp.
    EXPECT_TRUE(static_cast<ScriptedFighter*>(playback->heroView("A1"))->willFight);
    EXPECT_FALSE(static_cast<ScriptedFighter*>(playback->heroView("A2"))->willFight);
    // The counts account for all seven fighters: 2 + 1 under the keys starting with 0 and 4 under
    // the one starting with 1.
    EXPECT_EQ(playback->dicElmHero["0E401"].size(), 2u);
    EXPECT_EQ(playback->dicElmHero["0E402"].size(), 1u);
    EXPECT_EQ(playback->dicElmHero["1E401"].size(), 4u);
}

TEST_F(FightingHandleTest, AFighterWithoutATemplateGetsABareStandInSoTheTurnCanStart) {
    engine::Templates::reset();  // neither "Prefabs/Hero/H1" nor the fallback exists
    join(joinPacket(0, 0));
    ASSERT_NE(playback->heroView("A1"), nullptr);
    EXPECT_EQ(dynamic_cast<ScriptedFighter*>(playback->heroView("A1")), nullptr);
    playback->ChangeTurn();
    EXPECT_TRUE(playback->turn);
}

TEST_F(FightingHandleTest, AnErrorCodeAppliesAndRecordsNothing) {
    // The join is refused by its code alone, and the frames that follow give a join started by
    // mistake the time to show fighters.
    FightingHandle::onMessage(json(R"({"cmdid":23000,"ec:short":1300})"));
    engine.runFor(1.0);
    EXPECT_TRUE(playback->Objs.empty());
    EXPECT_FALSE(screen.recording.InitPackage);

    // Both answers carry lists that would count with a code of 0, since even an empty action list
    // raises countEndGame. The 0 below therefore shows that the code is checked before the body is
    // read.
    FightingHandle::onMessage(json(R"({"cmdid":23004,"ec:short":1311,"action":[]})"));
    FightingHandle::onMessage(json(R"({"cmdid":23001,"ec:short":5,"move_list":[{"action":[]}]})"));
    engine.runFor(0.2);
    EXPECT_TRUE(screen.recording.ReqSkill.empty());
    EXPECT_TRUE(screen.recording.MovePuzzle_Fighting.empty());
    EXPECT_EQ(playback->countEndGame, 0);
}

TEST_F(FightingHandleTest, AnswersAreRecordedAndTheirPacketsQueuedInOrder) {
    // No join runs here to set the player's index, and isTeam is judged against it: the last
    // packet's current_turn of 0 matches this 0.
    FightingHandle::your_id = 0;
    const char* skill = R"({"cmdid":23004,"ec:short":0,"current_turn":0,"action":[
        {"actor":"A1","id":8,"props":[10],"actions":[]}]})";
    // The three packets cover a filled list with a before list, an empty list, and no list at all.
    const char* move = R"({"cmdid":23001,"ec:short":0,"will_fight":["B2"],"move_list":[
        {"current_turn":1,"turn_count":4,"action":[{"actor":"B1","id":8,"props":[5],"actions":[]}],
         "before_next_turn":[{"actor":"B2","id":8,"props":[5],"actions":[]}]},
        {"current_turn":1,"action":[]},
        {"current_turn":0}]})";
    FightingHandle::onMessage(json(skill));
    FightingHandle::onMessage(json(move));
    // A move answer may wait across frames for the board, so it gets a frame to be applied.
    engine.step();
    using TT = ReplayFighting::TT;
    EXPECT_EQ(screen.recording.queueTT, (std::deque<TT>{TT::ReqSkill, TT::AfterMove}));
    EXPECT_EQ(screen.recording.MovePuzzle_Fighting.front(), json(move).toJson());
    // Three lists are queued: the skill's, the first move packet's and its before_next_turn. The
    // empty list and the packet without one add no entry.
    ASSERT_EQ(playback->queueActions.size(), 3u);
    EXPECT_EQ(playback->queueActions[0]->front()->actor, "A1");
    EXPECT_EQ(playback->queueActions[1]->front()->actor, "B1");
    EXPECT_EQ(playback->queueActions[2]->front()->actor, "B2");
    // Packets with "action": the skill, the first two of the move; one non-empty before list.
    EXPECT_EQ(playback->countEndGame, 4);
    // An empty list never plays, so it is counted as done on arrival; otherwise countActions could
    // not catch up with countEndGame at the end of a fight.
    EXPECT_EQ(playback->countActions, 1);  // the empty action list
    EXPECT_TRUE(FightingHandle::isTeam);   // the last packet's turn, though it queued nothing
    EXPECT_TRUE(playback->isEmpty);        // the last packet with "action" brought nothing
    // Only the first packet has a turn_count, so the two later ones must not report a turn.
    EXPECT_EQ(screen.turns, std::vector<std::int32_t>{4});
    EXPECT_EQ(playback->wFarr, std::vector<std::string>{"B2"});
    EXPECT_EQ(playback->sumPlay, 3);
}

// Each case stores the same join and answer and varies only the recorded steps. An AfterMove
// directly after Init has no move to wait for, so it plays with the join; behind a MovePuzzle it
// has to stay queued.
TEST_F(FightingHandleTest, AReplaysJoinPlaysAtOnceOnlyAMoveAnswerRecordedWithoutAMove) {
    using TT = ReplayFighting::TT;
    const char* answer = R"({"ec":0,"move_list":[{"current_turn":1}]})";
    const struct {
        std::deque<TT> steps;
        bool playedAtOnce;
    } cases[] = {
        {{TT::Init, TT::AfterMove}, true},
        {{TT::Init, TT::MovePuzzle, TT::AfterMove}, false},
        {{TT::Init, TT::ReqSkill, TT::MovePuzzle, TT::AfterMove}, false},
    };
    screen.isReplay = true;
    screen.isReq = false;
    // The hook reports success without loading, so the recording filled in below serves as the
    // stored replay.
    FightingHooks::loadReplay = [](const std::string&) { return true; };
    for (const auto& c : cases) {
        playGameObject->setActive(false);
        playGameObject->setActive(true);
        // Cases that play nothing at once leave steps and answers behind, so the recording is
        // emptied before each one.
        screen.recording = {};
        screen.recording.queueTT = c.steps;
        screen.recording.InitPackage = json(joinPacket(0, 0)).toJson();
        screen.recording.MovePuzzle_Fighting = {answer};
        // The packet passed in is empty: the seven fighters can only come from the recorded
        // InitPackage.
        engine::scheduler().start(FightingHandle::_joinGame({}, "stored"));
        ASSERT_TRUE(runUntil([&] { return playback->Objs.size() == 7; }, 5.0));
        engine.step();
        EXPECT_EQ(screen.recording.MovePuzzle_Fighting.empty(), c.playedAtOnce) << c.steps.size();
        // What is left waits for the turn start, in its recorded order.
        std::deque<TT> left(c.steps.begin() + 1, c.steps.end());
        // For {Init, AfterMove}, dropping Init leaves {AfterMove} and this pop leaves nothing. For
        // {Init, MovePuzzle, AfterMove} both later steps remain.
        if (c.playedAtOnce) left.pop_front();
        EXPECT_EQ(screen.recording.queueTT, left) << c.steps.size();
    }
}

TEST_F(FightingHandleTest, AMoveAnswerBeforeTheBoardExistsWaitsForIt) {
    bool board = false;
    // The hook reads the local by reference, so setting it below is seen at the next check; the
    // hook must not be called once this test has returned.
    FightingHooks::boardExists = [&] { return board; };
    FightingHandle::onMessage(
        json(R"({"cmdid":23001,"ec:short":0,"move_list":[{"action":[{"actor":"A1","id":8,)"
             R"("props":[5],"actions":[]}]}]})"));
    engine.runFor(0.5);
    EXPECT_TRUE(playback->queueActions.empty());
    // Recording waits along with playing, so an answer held back for the board is not yet part of
    // the replay.
    EXPECT_TRUE(screen.recording.MovePuzzle_Fighting.empty());
    board = true;
    engine.runFor(0.05);
    EXPECT_EQ(playback->queueActions.size(), 1u);
    EXPECT_EQ(screen.recording.MovePuzzle_Fighting.size(), 1u);
}

TEST_F(FightingHandleTest, AMalformedTurnPacketIsLoggedAndQueuesNothing) {
    // The text in props cannot be read as a number. The packet is dropped before it is counted, as
    // a count without a queued list would leave countActions short for good.
    FightingHandle::onMessage(json(R"({"cmdid":23005,"ec:short":0,"action":[
        {"actor":"A1","id":7,"props":["much"],"actions":[]}]})"));
    EXPECT_TRUE(playback->queueActions.empty());
    EXPECT_EQ(playback->countEndGame, 0);
}

TEST_F(FightingHandleTest, AMissionAnswerWithoutAnEndPlaysOnAndOneWithAnEndDispatchesIt) {
    screen.mode = PuzzleGamePlay::BoardPuzzle::ModePlay::MISSION;
    // An answer without end_game must neither set isEndGame nor hand over a result, although its
    // action list is empty.
    FightingHandle::onMessage(json(R"({"cmdid":23001,"ec:short":0,"move_list":[{"action":[]}]})"));
    engine.step();
    EXPECT_FALSE(FightingHandle::isEndGame);
    EXPECT_TRUE(screen.results.empty());
    FightingHandle::onMessage(
        json(R"({"cmdid":23001,"ec:short":0,"move_list":[{"end_game":{"re":0}}]})"));
    engine.step();
    EXPECT_TRUE(FightingHandle::isEndGame);
    ASSERT_EQ(screen.results.size(), 1u);
    EXPECT_EQ(screen.results[0].getInt("re"), 0);
    EXPECT_TRUE(screen.recording.MovePuzzle_Fighting.empty());  // the mission records nothing
}

TEST_F(FightingHandleTest, AMissionJoinLaysOutItsBoardInMissionMode) {
    manager->typeBattle = static_cast<std::int32_t>(C_Enum::ETeamType::MISSION_OUTPOST);
    // Set as if an earlier fight had ended, to show that the mission's join clears it.
    FightingHandle::isEndGame = true;
    int opened = 0;
    FightingHooks::openMission = [&] { ++opened; };
    // The player is index 0 and index 1 moves first, yet the board is laid out, unlike in a fight
    // with fighters. No frame is stepped: it all happens inside the call.
    FightingHandle::onMessage(json(joinPacket(0, 1)));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(screen.laidOut.size(), 1u);
    EXPECT_FALSE(FightingHandle::isEndGame);
    EXPECT_TRUE(playback->Objs.empty());
}

// Each case damages one spot of a packet that otherwise joins, so the refusal can be pinned on
// that spot.
TEST_F(FightingHandleTest, ABrokenJoinEndsTheFightAndLaysNothingOut) {
    const std::string good = joinPacket(0, 0);
    // A pattern that is missing fails the test and returns the packet unchanged; without the
    // check, replace would throw on npos.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string packet = good;
        const std::size_t at = packet.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? packet : packet.replace(at, from.size(), to);
    };
    std::string allEmpty = R"({"team":[)";
    for (int i = 0; i < 5; ++i) allEmpty += std::string(i ? "," : "") + battle_test::emptySlot();
    allEmpty += R"(],"team_bonus":-1})";
    // Searching from one past the first match finds the second side. The slice up to sideBEnd is
    // that whole side, and the closing bracket of the array stays in the tail, so allEmpty fits in
    // exactly.
    const std::size_t sideB = good.find(R"({"team":[)", good.find(R"({"team":[)") + 1);
    const std::size_t sideBEnd = good.find(R"(],"will_fight")");
    struct Case {
        const char* name;
        std::string packet;
    };
    // The good board has 42 cells: removing its leading 0 leaves 41, while putting 7 in its place
    // keeps the length and spoils only the value.
    const Case cases[] = {
        {"a board of 41 cells", replaced(R"("puzzle":[0,)", R"("puzzle":[)")},
        {"a board cell of no kind", replaced(R"("puzzle":[0,)", R"("puzzle":[7,)")},
        {"a side without a fighter", good.substr(0, sideB) + allEmpty + good.substr(sideBEnd)},
        {"an actor id given twice", replaced(R"("actor_id":"A2")", R"("actor_id":"A1")")},
        {"no player array", replaced(R"("player":)", R"("players":)")},
    };
    int abandoned = 0;
    FightingHooks::fightCannotGoOn = [&] { ++abandoned; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScopedLogCapture log;
        // The counter runs on over the cases, so each is measured from its own start; exactly one
        // more means the fight is given up once, not once per fault found.
        const int before = abandoned;
        FightingHandle::onMessage(json(c.packet));
        engine.runFor(1.0);
        EXPECT_EQ(abandoned, before + 1);
        EXPECT_TRUE(screen.laidOut.empty());
        EXPECT_TRUE(playback->Objs.empty());
        EXPECT_TRUE(log.contains("the fight cannot go on"));
    }
}

TEST_F(FightingHandleTest, AnUnknownActionIsLoggedAsAnErrorAndSkippedWithItsChildren) {
    testing_support::ScopedLogCapture log;
    // The child of the unknown action has id 8, which is readable by itself, so its absence shows
    // that children go with their parent. Only the middle action is left.
    FightingHandle::onMessage(json(R"({"cmdid":23004,"ec:short":0,"action":[
        {"actor":"A1","id":5,"props":[],"actions":[{"actor":"A1","id":8,"props":[1],"actions":[]}]},
        {"actor":"A1","id":8,"props":[10],"actions":[]},
        {"actor":"A2","id":42,"props":[],"actions":[]}]})"));
    ASSERT_EQ(playback->queueActions.size(), 1u);
    ASSERT_EQ(playback->queueActions[0]->size(), 1u);
    EXPECT_EQ(playback->queueActions[0]->front()->id, idAction::ENERGY_CHANGE);
    EXPECT_TRUE(log.contains("action id 5 of A1 is unknown"));
    EXPECT_TRUE(log.contains("action id 42 of A2 is unknown"));
}

TEST_F(FightingHandleTest, AnActionTreeIsReadToItsDepthBoundAndNoDeeper) {
    // A chain of energy changes, each the only child of the one above.
    const auto chain = [](std::size_t levels) {
        std::string node = R"({"actor":"A1","id":8,"props":[1],"actions":[]})";
        // The chain is built from the leaf outwards: one level is the bare leaf, three levels wrap
        // it twice.
        for (std::size_t i = 1; i < levels; ++i)
            node = R"({"actor":"A1","id":8,"props":[1],"actions":[)" + node + "]}";
        return node;
    };
    const auto depthOf = [](const ActionPtr& root) {
        std::size_t depth = 0;
        for (const M_Action* node = root.get(); node;
             node = node->actions.empty() ? nullptr : node->actions.front().get())
            ++depth;
        return depth;
    };
    // Exactly at the bound the tree is whole and nothing is logged. Ten levels deeper, the root
    // still comes back, cut to kMaxDepth, and the cut is logged.
    for (const std::size_t levels : {M_Action::kMaxDepth, M_Action::kMaxDepth + 10}) {
        SCOPED_TRACE(levels);
        testing_support::ScopedLogCapture log;
        const ActionPtr root = M_Action::ReadActionObj(json(chain(levels)));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(depthOf(root), std::min(levels, M_Action::kMaxDepth));
        EXPECT_EQ(log.contains("action tree deeper than"), levels > M_Action::kMaxDepth);
    }
}

}  // namespace
