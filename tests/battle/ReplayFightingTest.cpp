#include <gtest/gtest.h>

#include "battle/ReplayFighting.h"
#include "board/BoardPuzzle.h"
#include "platform/net/ParamObject.h"
#include "support/LogCapture.h"
#include "support/board/RulesMoves.h"

namespace {

using TT = ReplayFighting::TT;

TEST(ReplayFightingTest, ARecordingWrittenAndReadBackHoldsEqualQueues) {
    ReplayFighting record;
    record.startFight(R"({"cmdid":23000,"your_id":0})");
    record.queueTT.insert(record.queueTT.end(), {TT::ReqSkill, TT::MovePuzzle, TT::AfterMove});
    record.ReqSkill.push_back(R"({"ec":0,"action":[]})");
    record.MovePuzzle_Fighting.push_back(R"({"ec":0,"move_list":[{"action":[]}]})");
    PuzzleGamePlay::BoardPuzzle board(7);
    board.getDicBoard() = board.Generate_SemiRandomGem();
    const auto move = board.getSmartTargetPuzzle({});
    ASSERT_TRUE(move);
    ASSERT_EQ(rules_moves::swipe(board, move->move.Item1, move->move.Item2),
              rules_moves::SwipeResult::Resolved);
    for (const auto& recorded : board.QueueReplay) record.queuePuzzle.push_back(recorded);
    ASSERT_EQ(record.queuePuzzle.size(), 1u);

    const std::string stored = record.toJson();
    const auto back = ReplayFighting::fromJson(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);

    // The stored form: five keys in order, steps as numbers, answers as escaped texts.
    const auto object = engine::ParamObject::fromJson(stored);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->keys(),
              (std::vector<std::string_view>{"queueTT", "queuePuzzle", "MovePuzzle_Fighting",
                                             "ReqSkill", "InitPackage"}));
    EXPECT_EQ(object->getIntArray("queueTT"), (std::vector<std::int32_t>{0, 3, 1, 2}));
    EXPECT_EQ(object->getTextArray("ReqSkill").front(), R"({"ec":0,"action":[]})");
}

TEST(ReplayFightingTest, ASecondJoinStartsTheRecordAfresh) {
    ReplayFighting record;
    record.startFight("first");
    record.queueTT.push_back(TT::AfterMove);
    record.MovePuzzle_Fighting.push_back("{}");
    record.ReqSkill.push_back("{}");
    record.startFight("second");
    EXPECT_EQ(record.queueTT, std::deque<TT>{TT::Init});
    EXPECT_TRUE(record.MovePuzzle_Fighting.empty());
    EXPECT_TRUE(record.ReqSkill.empty());
    EXPECT_EQ(record.InitPackage, "second");
}

TEST(ReplayFightingTest, AMalformedStoredFormIsRefusedWhole) {
    for (
        const char* text : {
            "not json",
            R"({"queueTT":[0,4],"queuePuzzle":[],"MovePuzzle_Fighting":[],"ReqSkill":[],"InitPackage":"x"})",
            R"({"queueTT":[0],"queuePuzzle":[],"MovePuzzle_Fighting":[1],"ReqSkill":[],"InitPackage":"x"})",
            R"({"queueTT":[0],"MovePuzzle_Fighting":[],"ReqSkill":[],"InitPackage":"x"})",
        }) {
        EXPECT_FALSE(ReplayFighting::fromJson(text)) << text;
    }
}

TEST(ReplayFightingTest, ADecoderErrorPathWithALineFeedIsLoggedOnOneEscapedLine) {
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(ReplayFighting::fromJson(
        R"({"queueTT":[0],"queuePuzzle":[],"MovePuzzle_Fighting":[],"ReqSkill":[],)"
        R"("InitPackage":"x","k\n12:00:00.000 error forged":18446744073709551615})"));
    ASSERT_EQ(log.errors(), 1);
    EXPECT_FALSE(log.contains("\n12:00:00.000 error forged"));
    EXPECT_TRUE(log.contains("k\\n12:00:00.000 error forged")) << log.lines()[0].message;
}

}  // namespace
