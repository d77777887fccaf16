/*
 * Checks that recorded board moves survive being stored and read back, and that damaged ones are
 * turned away. The round trip plays moves on a live board, writes its QueueReplay to a
 * ParamObject, passes that through JSON text and applies the loaded records to a second board
 * holding the same start position. The other tests look at one record at a time: the keys it is
 * stored under, the alternative forms the reader accepts, and the input it refuses with an empty
 * result and a logged error. Points are row first, then column.
 */
#include <gtest/gtest.h>

#include "BoardText.h"
#include "board/BoardPuzzle.h"
#include "board/ReplayPuzzleIO.h"
#include "support/LogCapture.h"
#include "support/board/RulesMoves.h"

namespace {

using namespace PuzzleGamePlay;
using namespace board_test;
using engine::ParamObject;

/// Plays the chooser's first swap (or tap) n times; returns the board the moves started from.
BoardMap playMoves(BoardPuzzle& board, int n) {
    board.getDicBoard() = board.Generate_SemiRandomGem();
    // Copied before the first move, because the moves change the board in place and a replay has
    // to begin from this position.
    const BoardMap start = board.getDicBoard();
    for (int i = 0; i < n; ++i) {
        // Listed afresh in each round, since the previous move has changed the board.
        const auto candidates = board.getListSmartAutoPuzzle();
        const MovePair move = candidates.front().move;
        // A candidate without a second cell is a tap on a special; with two cells it is a swap.
        if (move.Item2 == NoCell) {
            rules_moves::tap(board, move.Item1);
        } else {
            rules_moves::swipe(board, move.Item1, move.Item2);
        }
        rules_moves::clearMoveState(board);
    }
    return start;
}

// Turns the object into text and parses it again, so the reader gets only what the stored form
// carries. A parse failure is reported without stopping the test, and the empty object returned is
// then refused by loadReplay_SFSOBject.
ParamObject throughJson(const ParamObject& object) {
    std::string error;
    auto parsed = ParamObject::fromJson(object.toJson(), &error);
    EXPECT_TRUE(parsed.has_value()) << error;
    return parsed.value_or(ParamObject{});
}

TEST(ReplayPuzzleIO, RecordingReadBackReplaysToTheSameBoard) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        BoardPuzzle live(seed);
        const BoardMap start = playMoves(live, 12);
        ParamObject recording;
        ReplayPuzzleIO::writeQueue(live.QueueReplay, recording);
        const auto records = ReplayPuzzleIO::loadReplay_SFSOBject(throughJson(recording));
        ASSERT_TRUE(records.has_value());
        ASSERT_EQ(records->size(), live.QueueReplay.size());

        // Another seed, such as 501 against 1, keeps the two boards' random sequences apart, so
        // the refills have to come from the records for the boards to agree.
        BoardPuzzle replay(seed + 500);
        replay.getDicBoard() = start;
        for (std::size_t i = 0; i < records->size(); ++i) {
            EXPECT_EQ((*records)[i], live.QueueReplay[i]) << "record " << i;
            // Stops at the first refused record, because each later one builds on the board this
            // one leaves. A mere difference between records is only reported.
            ASSERT_TRUE(replay.applyReplayMove((*records)[i]));
        }
        EXPECT_TRUE(replay.getDicBoard() == live.getDicBoard()) << seed;
    }
}

TEST(ReplayPuzzleIO, StoredFormUsesCellTextsAndParkingKeys) {
    BoardPuzzle live(3);
    // The alternating 3s and 4s form no line, so the special B2 in the middle row is the only
    // thing the tap sets off. It stands in row 3, column 2.
    layOut(live,
           "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 B2 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 "
           "3 4");
    ASSERT_TRUE(rules_moves::tap(live, {3, 2}));
    const ParamObject stored = ReplayPuzzleIO::writeRecord(live.QueueReplay[0]);
    const std::string json = stored.toJson();
    // A tap has no second cell, and NoCell is written as -1,-1 rather than left out.
    EXPECT_NE(json.find(R"j("Item2":{"x":-1,"y":-1})j"), std::string::npos) << json;
    EXPECT_NE(json.find(R"j("(12,3)":)j"), std::string::npos) << json;  // (2,3) waited at (12,3)
    EXPECT_NE(json.find(R"j("TargetTypePuzzle":)j"), std::string::npos);
    const engine::ParamArray& eat = stored.getArray("EatAll");
    EXPECT_EQ(eat.size(), live.QueueReplay[0].EatAll.size());
}

TEST(ReplayPuzzleIO, ReadsSingleMovePairsAndTheOlderElementKey) {
    // Here movePoint is a bare pair instead of an array, and the element stands under Set_Target
    // instead of TargetTypePuzzle. Both must still load.
    const char* json = R"j({"movePoint":{"Item1":{"x":2,"y":3},"Item2":{"x":3,"y":3}},
        "FillBoard":[{"Item1":{},"Item2":{"(13,3)":{"type":2,"location":{"x":6,"y":3}}}}],
        "EatAll":[{"Item1":{"(3,3)":{"type":2,"location":{"x":3,"y":3},"Set_Target":-1}},
                   "Item2":{"(3,3)":{"type":11,"location":{"x":3,"y":3},"Set_Target":2}}}]})j";
    const auto data = ParamObject::fromJson(json);
    ASSERT_TRUE(data.has_value());
    const auto record = ReplayPuzzleIO::loadReplay_Single(*data);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->movePoint, (std::vector<MovePair>{{{2, 3}, {3, 3}}}));
    const Puzzle* set = record->EatAll[0].Item2.find(Point(3, 3));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->TargetTypePuzzle, PuzzleType::ICE);  // the special keeps its element
    // The map key and the gem's location are separate values: the refill is found under its
    // parking key (13,3) while its location stays (6,3).
    const Puzzle* refill = record->FillBoard[0].Item2.find(Point(13, 3));
    ASSERT_NE(refill, nullptr);
    EXPECT_EQ(refill->TargetTypePuzzle, PuzzleType::NONE);  // no element key: none
    EXPECT_EQ(refill->location, Point(6, 3));
}

TEST(ReplayPuzzleIO, MalformedRecordsAreRefused) {
    // Each entry is well-formed JSON with a fault in its content. The board has rows 0 to 6 and
    // columns 0 to 5, and row r parks at r + 10, so (7,0), (17,0) and (3,6) each lie one step
    // outside.
    const char* cases[] = {
        // keys outside the cells and parking rows
        R"j({"movePoint":[],"FillBoard":[],"EatAll":[{"Item1":{},"Item2":{"(7,0)":{"type":-1,"location":{"x":17,"y":0}}}}]})j",
        R"j({"movePoint":[],"FillBoard":[{"Item1":{},"Item2":{"(17,0)":{"type":1,"location":{"x":6,"y":0}}}}],"EatAll":[]})j",
        R"j({"movePoint":[],"FillBoard":[],"EatAll":[{"Item1":{},"Item2":{"(3,6)":{"type":1,"location":{"x":3,"y":6}}}}]})j",
        R"j({"movePoint":[],"FillBoard":[],"EatAll":[{"Item1":{},"Item2":{"(-1,2)":{"type":1,"location":{"x":1,"y":2}}}}]})j",
        R"j({"movePoint":[],"FillBoard":[],"EatAll":[{"Item1":{},"Item2":{"cell":{"type":1,"location":{"x":3,"y":3}}}}]})j",
        // kinds that do not exist, missing parts
        R"j({"movePoint":[],"FillBoard":[],"EatAll":[{"Item1":{},"Item2":{"(3,3)":{"type":7,"location":{"x":3,"y":3}}}}]})j",
        R"j({"movePoint":[],"FillBoard":[],"EatAll":[{"Item1":{},"Item2":{"(3,3)":{"type":1}}}]})j",
        R"j({"movePoint":[],"FillBoard":[],"EatAll":[{"Item1":{},"Item2":{"(3,3)":{"type":1,"location":{"x":3,"y":3},"TargetTypePuzzle":"x"}}}]})j",
        R"j({"movePoint":5,"FillBoard":[],"EatAll":[]})j",
        R"j({"movePoint":[{"Item1":{"x":1}}],"FillBoard":[],"EatAll":[]})j",
        R"j({"movePoint":[],"EatAll":[]})j",
        R"j({"movePoint":[],"FillBoard":[3],"EatAll":[]})j",
    };
    for (const char* json : cases) {
        // A new capture for each case, so an error logged for an earlier one cannot satisfy the
        // check below.
        testing_support::ScopedLogCapture log;
        const auto data = ParamObject::fromJson(json);
        ASSERT_TRUE(data.has_value()) << json;
        EXPECT_FALSE(ReplayPuzzleIO::loadReplay_Single(*data).has_value()) << json;
        EXPECT_GE(log.errors(), 1) << json;
    }
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(ReplayPuzzleIO::loadReplay_SFSOBject(ParamObject{}).has_value());
    // The first entry has all three lists and the second is a plain number. One bad entry refuses
    // the whole queue; no partial list is returned.
    const auto oneBad = ParamObject::fromJson(
        R"j({"queuePuzzle":[{"movePoint":[],"FillBoard":[],"EatAll":[]},7]})j");
    ASSERT_TRUE(oneBad.has_value());
    EXPECT_FALSE(ReplayPuzzleIO::loadReplay_SFSOBject(*oneBad).has_value());
}

}  // namespace
