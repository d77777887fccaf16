#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/FightingSendUtil.h"
#include "board/BoardPuzzle.h"

namespace {

using battle_test::BattleFixture;
using PuzzleGamePlay::BoardPuzzle;
using PuzzleGamePlay::EAT;
using PuzzleGamePlay::PuzzleType;

/// A full board: every cell FIRE except a Set at (6, 0) and a lock at (0, 5).
BoardPuzzle fixtureBoard() {
    std::vector<std::int32_t> array(42, static_cast<std::int32_t>(PuzzleType::ICE));
    array[0] = static_cast<std::int32_t>(PuzzleType::Set);        // (6, 0)
    array[7] = static_cast<std::int32_t>(PuzzleType::GROUND);     // (5, 1)
    array[41] = static_cast<std::int32_t>(PuzzleType::LOCK_100);  // (0, 5)
    BoardPuzzle board;
    EXPECT_TRUE(board.loadBoardArray(array));
    return board;
}

EAT eaten(PuzzleType type, std::uint8_t count) {
    EAT record;
    record.type = type;
    record.numberDot = count;
    return record;
}

class FightingSendUtilTest : public BattleFixture {};

TEST_F(FightingSendUtilTest, MoveResultPutsItsKeysInOrderAndKeepsOnlyElementRecords) {
    const BoardPuzzle board = fixtureBoard();
    const std::vector<EAT> moves{eaten(PuzzleType::FIRE, 3), eaten(PuzzleType::NONE, 1),
                                 eaten(PuzzleType::LIGHTING, 1), eaten(PuzzleType::GROUND, 5)};
    const auto params = FightingSendUtil::buildEatPuzzle(moves, board.getDicBoard(), 2);
    ASSERT_TRUE(params);
    std::vector<std::string_view> keys = params->keys();
    EXPECT_EQ(keys, (std::vector<std::string_view>{"cmdid", "combos", "ccount", "puzzle"}));
    EXPECT_EQ(params->getInt("cmdid"), 23001);
    EXPECT_EQ(params->getInt("ccount"), 2);
    const engine::ParamArray& combos = params->getArray("combos");
    ASSERT_EQ(combos.size(), 3u);  // the special without an element is left out
    const std::vector<std::pair<int, int>> expected{{0, 3}, {3, 1}, {4, 5}};
    for (std::size_t i = 0; i < combos.size(); ++i) {
        EXPECT_EQ(combos.getObject(i).getInt("diamond"), expected[i].first) << i;
        EXPECT_EQ(combos.getObject(i).getInt("count"), expected[i].second) << i;
    }
}

TEST_F(FightingSendUtilTest, BoardArrayRunsFromTheTopRowAndEachRowFromTheLeft) {
    const BoardPuzzle board = fixtureBoard();
    const auto params = FightingSendUtil::buildEatPuzzle({}, board.getDicBoard(), 0);
    ASSERT_TRUE(params);
    const std::vector<std::int32_t> puzzle = params->getIntArray("puzzle");
    ASSERT_EQ(puzzle.size(), 42u);
    EXPECT_EQ(puzzle.front(), 11);                    // the Set at (6, 0)
    EXPECT_EQ(puzzle.back(), 100);                    // the lock at (0, 5)
    EXPECT_EQ(puzzle[(6 - 5) * 6 + 1], 4);            // (5, 1)
    EXPECT_TRUE(params->getArray("combos").empty());  // a timeout's empty result
}

TEST_F(FightingSendUtilTest, OnlyAMissionBoardSendsWhetherItsTimeIsUsedUp) {
    const BoardPuzzle board = fixtureBoard();
    bool timeUp = false;
    FightingHooks::missionTimeUsedUp = [&] { return timeUp; };
    EXPECT_FALSE(
        FightingSendUtil::buildEatPuzzle({}, board.getDicBoard(), 0)->containsKey("isEnd"));

    screen.mode = BoardPuzzle::ModePlay::MISSION;
    EXPECT_FALSE(FightingSendUtil::buildEatPuzzle({}, board.getDicBoard(), 0)->getBool("isEnd"));
    timeUp = true;
    const auto params = FightingSendUtil::buildEatPuzzle({}, board.getDicBoard(), 0);
    EXPECT_TRUE(params->getBool("isEnd"));
    EXPECT_EQ(params->keys().back(), "isEnd");
}

TEST_F(FightingSendUtilTest, ABoardMissingACellSendsNothingAndSaysSo) {
    BoardPuzzle board = fixtureBoard();
    board.getDicBoard().erase({3, 3});
    EXPECT_FALSE(FightingSendUtil::buildEatPuzzle({}, board.getDicBoard(), 0));
    EXPECT_FALSE(FightingSendUtil::RequestEatPuzzle({}, board.getDicBoard(), 0));
}

TEST_F(FightingSendUtilTest, InAReplayMovesAndSkillsPlayTheRecordedAnswersAndSendNothing) {
    screen.isReq = false;
    const char* move =
        R"({"ec":0,"move_list":[{"current_turn":1,"action":[]},{"current_turn":0,"action":[]}]})";
    screen.recording.MovePuzzle_Fighting = {move};
    screen.recording.queueTT = {ReplayFighting::TT::AfterMove, ReplayFighting::TT::ReqSkill};
    screen.recording.ReqSkill = {R"({"ec":0,"current_turn":1,"action":[]})"};
    FightingHandle::your_id = 0;

    EXPECT_TRUE(FightingSendUtil::RequestEatPuzzle());
    EXPECT_TRUE(FightingHandle::isTeam);  // the last packet of the move answer
    EXPECT_TRUE(screen.recording.MovePuzzle_Fighting.empty());
    EXPECT_EQ(screen.recording.queueTT.size(), 1u);
    EXPECT_EQ(playback->countActions, 2);
    EXPECT_EQ(playback->countEndGame, 2);

    EXPECT_TRUE(FightingSendUtil::NoReqSkill());
    EXPECT_FALSE(FightingHandle::isTeam);
    EXPECT_EQ(screen.recording.queueTT.size(), 1u);  // the replay driver takes the step itself
    // With nothing left, still nothing is sent and nothing plays.
    EXPECT_TRUE(FightingSendUtil::NoReqSkill());
    EXPECT_FALSE(FightingSendUtil::RequestEatPuzzle());
}

TEST_F(FightingSendUtilTest, ALiveFightSendsSkillsAndTheMovelessFormSendsNothing) {
    EXPECT_FALSE(FightingSendUtil::NoReqSkill());
    EXPECT_FALSE(FightingSendUtil::RequestEatPuzzle());
    FightingHooks::clear();  // no battle screen: a live request too
    EXPECT_FALSE(FightingSendUtil::NoReqSkill());
}

}  // namespace
