// A whole fight against the local server in-process, from the "fighting" scenario: the fight
// request brings the join push, each move sent brings the next answer of the 23001 sequence,
// the last one carrying the end of the fight.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BattleFixture.h"
#include "battle/BattleStartup.h"
#include "battle/FightAnswerWatch.h"
#include "battle/FightingSendUtil.h"
#include "connection/CmdDefine.h"
#include "connection/ConnectionFixture.h"
#include "connection/LocalServer.h"
#include "platform/core/Time.h"
#include "support/board/RulesMoves.h"

namespace {

using battle_test::registerScriptedFighter;
using battle_test::ScreenStandIn;
using battle_test::ScriptedFighter;
using connection_test::ConnectionFixture;
using connection_test::MarkLoggedIn;

// The path starts at the source directory given by the build, so the working directory does not
// matter. A file that cannot be opened gives an empty string, not an exception.
std::string scenarioText() {
    std::ifstream file(std::filesystem::path(QUORLITH_SOURCE_DIR) /
                       "tools/devserver/scenarios/fighting.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class FightingScenarioTest : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        // The trace is shared by the tests of the process, so lines from an earlier one are
        // dropped first.
        battle_test::traceLines().clear();
        // The server has to run before any login, because logIn() asks it for its port.
        server = connection_test::startLocalServer(scenarioText());
        ASSERT_NE(server, nullptr);
        engine::PlayerPrefs::SetString("loginToken", "dev-fight-key");
        connection().handleLogin = std::make_unique<MarkLoggedIn>(connection());
        connection_test::loginStraightToZone();
        registerBattleFeatures();
        registerScriptedFighter("H1");
        registerScriptedFighter("M1");
        screen.install();
        engine::GameObject* root = engine::GameObject::create("FightingP2");
        playback = buildPlayGame(*root)->getComponent<PlayGame>();
        GameManager::instance->typeBattle =
            static_cast<std::int32_t>(C_Enum::ETeamType::PVP_OFFLINE);
    }

    void TearDown() override {
        // The watch and the hooks outlive the fixture object. One hook captures this, so they are
        // cleared before the fixture and its members go away.
        FightAnswerWatch::forget();
        FightingHooks::clear();
        SmartFoxConnection::clearRegistries();
        server.reset();
        ConnectionFixture::TearDown();
    }

    /// The player's move on the board the fight laid out: the first move the rule book finds.
    void playMove() {
        PuzzleGamePlay::BoardPuzzle& board = FightingHandle::rules();
        // The rules board is shared and still holds what the last swipe left, so it is loaded
        // again from the array last laid out. back() needs at least one board, hence the join must
        // come first.
        ASSERT_TRUE(board.loadBoardArray(screen.laidOut.back()));
        const auto move = board.getSmartTargetPuzzle({});
        ASSERT_TRUE(move);
        // The swipe fills listEatPuzzle and comboBonus, which the request below sends, so it has
        // to come before it.
        rules_moves::swipe(board, move->move.Item1, move->move.Item2);
        ASSERT_TRUE(FightingSendUtil::RequestEatPuzzle(board.listEatPuzzle, board.getDicBoard(),
                                                       board.comboBonus));
        screen.isChangeTurn = true;  // the battle screen hands the turn over
    }

    void logIn() {
        // Also used for the login after a lost connection; the server object, and with it the
        // port, stays the same.
        ServersManager::GameConnect(
            {.host = "127.0.0.1", .port = server->port(), .zone = "Quorlith"});
        ASSERT_TRUE(frameUntil([&] { return connection().isLoggedIn; }));
    }

    /// Logs in, asks for the fight and frames until its board is laid out and playback runs.
    void joinTheFight() {
        logIn();
        engine::ParamObject fight;
        fight.putInt(CmdDefine::CMDID, CmdDefine::BATTLE_PVP_OFFLINE);
        connection().SendExtention("social", fight);
        // Both are needed: the board for playMove() to load, and a running playback for the
        // answer's lists to play.
        ASSERT_TRUE(frameUntil([&] { return !screen.laidOut.empty() && playback->isPlay; }));
        // Hooked up only after the join, so the counter covers what happens from the first move
        // on.
        FightingHooks::fightCannotGoOn = [this] { ++fightsAbandoned; };
    }

    std::size_t movesSent() const {
        std::size_t moves = 0;
        for (const auto& request : server->requests())
            moves +=
                request.extension == "fighting" && request.cmdid == CmdDefine::MOVE_DOT_IN_FIGHTING;
        return moves;
    }

    std::unique_ptr<devserver::DevServer> server;
    ScreenStandIn screen;
    // Not owned: the component belongs to the game object created in SetUp.
    PlayGame* playback = nullptr;
    int fightsAbandoned = 0;
};

TEST_F(FightingScenarioTest, AMoveLostWithTheConnectionGoesOutAgainAfterTheReLogin) {
    joinTheFight();
    server->disconnectAll("unknown");
    // The client learns of the cut over the following frames, and the move must not be made while
    // it still believes it is logged in.
    ASSERT_TRUE(frameUntil([&] { return !connection().isLoggedIn; }));
    const int turnsBefore = screen.changeTurns;
    playMove();  // dropped: not logged in
    EXPECT_TRUE(FightAnswerWatch::waiting());
    // Twice the limit would end the fight if time offline counted towards it.
    engine.runFor(2.0 * FightAnswerWatch::timeoutSeconds());
    EXPECT_EQ(fightsAbandoned, 0) << "offline, the wait is not counted";
    EXPECT_EQ(movesSent(), 0u);

    logIn();
    ASSERT_TRUE(ConnectionHooks::resumeFight());  // what the re-login asks of the battle
    // The turn returns only once the answer has been played, so this covers the whole way from the
    // repeated move to the playback.
    ASSERT_TRUE(frameUntil([&] { return screen.changeTurns > turnsBefore; }));
    // The server sees a single move: the dropped one never reached it, and the resume sends it
    // once.
    EXPECT_EQ(movesSent(), 1u);
    EXPECT_FALSE(FightAnswerWatch::waiting());
    EXPECT_EQ(fightsAbandoned, 0);
}

TEST_F(FightingScenarioTest, AMoveTheServerNeverAnswersEndsTheFightAtTheAnswerTimeOut) {
    joinTheFight();
    // The script's only step is empty, so the server takes the move in but sends nothing back.
    ASSERT_TRUE(server->setScript("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING,
                                  devserver::ReplyScript{{devserver::ScriptedStep{}}}));
    playMove();
    ASSERT_TRUE(frameUntil([&] { return movesSent() == 1; }));
    // The wait began some frames earlier, when the move was sent, so stopping a full second short
    // keeps this check clear of the limit.
    engine.runFor(FightAnswerWatch::timeoutSeconds() - 1.0);
    EXPECT_EQ(fightsAbandoned, 0);
    ASSERT_TRUE(frameUntil([&] { return fightsAbandoned == 1; }));
    EXPECT_FALSE(FightAnswerWatch::waiting());
}

TEST_F(FightingScenarioTest, AMoveAnswerWithoutAMoveListEndsTheFightUnrecorded) {
    joinTheFight();
    // The code of 0 reports success, so the fight ends because of the missing list and not because
    // of an error code.
    ASSERT_TRUE(
        server->setReply("fighting", CmdDefine::MOVE_DOT_IN_FIGHTING, R"({"ec:short": 0})"));
    playMove();
    ASSERT_TRUE(frameUntil([&] { return fightsAbandoned == 1; }));
    EXPECT_TRUE(screen.recording.MovePuzzle_Fighting.empty());
    EXPECT_FALSE(FightAnswerWatch::waiting());
}

TEST_F(FightingScenarioTest, TheClientJoinsPlaysEveryTurnPacketAndHandsTheEndOver) {
    ServersManager::GameConnect({.host = "127.0.0.1", .port = server->port(), .zone = "Quorlith"});
    ASSERT_TRUE(frameUntil([&] { return connection().isLoggedIn; }));
    EXPECT_TRUE(ConnectionHooks::battleOnScreen());

    engine::ParamObject fight;
    fight.putInt(CmdDefine::CMDID, CmdDefine::BATTLE_PVP_OFFLINE);
    connection().SendExtention("social", fight);
    ASSERT_TRUE(frameUntil([&] { return !screen.laidOut.empty() && playback->isPlay; }));
    // Four fighters here, from the scenario's own join, not the seven of the handler tests.
    EXPECT_EQ(playback->Objs.size(), 4u);

    // Three moves; each answer's lists play and the next turn comes back to the player, until
    // the last answer ends the fight.
    for (int move = 1; move <= 3; ++move) {
        SCOPED_TRACE(move);
        const int turnsBefore = screen.changeTurns;
        playMove();
        // The first two answers give the turn back, but the third brings a result instead, so
        // waiting for the turn alone would time out on the last move.
        ASSERT_TRUE(frameUntil(
            [&] { return screen.changeTurns > turnsBefore || !screen.results.empty(); }));
    }
    ASSERT_EQ(screen.results.size(), 1u);
    EXPECT_EQ(screen.results[0].getInt("re"), 0);
    EXPECT_TRUE(FightingHandle::isEndGame);
    // Three moves give two returned turns, as the last answer ends the fight.
    EXPECT_EQ(screen.changeTurns, 2);
    // Every counted list has been played or passed over, and the end was handed over with nothing
    // left in the queue.
    EXPECT_EQ(playback->countActions, playback->countEndGame);
    EXPECT_EQ(playback->countPlay, playback->sumPlay);
    EXPECT_TRUE(static_cast<ScriptedFighter*>(playback->heroView("B1"))->isDie);
    EXPECT_EQ(static_cast<ScriptedFighter*>(playback->heroView("A1"))->record.Current_hp(), 920);

    // The server saw three board results; the recording holds the join and three answers.
    std::size_t moves = 0;
    for (const auto& request : server->requests()) {
        // Requests to other extensions, such as the one that asked for the fight, are passed over.
        if (request.extension != "fighting") continue;
        EXPECT_EQ(request.cmdid, CmdDefine::MOVE_DOT_IN_FIGHTING);
        EXPECT_EQ(request.params.getIntArray("puzzle").size(), 42u);
        ++moves;
    }
    EXPECT_EQ(moves, 3u);
    using TT = ReplayFighting::TT;
    EXPECT_EQ(screen.recording.queueTT,
              (std::deque<TT>{TT::Init, TT::AfterMove, TT::AfterMove, TT::AfterMove}));
    EXPECT_EQ(screen.recording.MovePuzzle_Fighting.size(), 3u);
}

}  // namespace
