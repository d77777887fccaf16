#include <gtest/gtest.h>

#include "BoardText.h"
#include "board/BoardPuzzle.h"
#include "board/FixedBoards.h"
#include "support/LogCapture.h"
#include "support/board/RulesMoves.h"

namespace {

using namespace PuzzleGamePlay;
using namespace board_test;
using SwipeResult = rules_moves::SwipeResult;

// No line and no move anywhere.
constexpr const char* kStuck =
    "1 3 0 2 4 1\n0 2 4 1 3 0\n4 1 3 0 2 4\n3 0 2 4 1 3\n2 4 1 3 0 2\n1 3 0 2 4 1\n0 2 4 1 3 0";

void expectSettled(const BoardPuzzle& board) {
    EXPECT_FALSE(board.checkEatBoard());
    EXPECT_EQ(board.getDicBoard().size(), 42);
    board.getDicBoard().forEach([](Point key, const Puzzle& gem) {
        EXPECT_TRUE(key.onBoard()) << key.ToString();
        EXPECT_EQ(gem.location, key);
        EXPECT_NE(gem.type, PuzzleType::NONE);
    });
}

/// The first swap the chooser lists, or a tap when the board offers only that.
MovePair firstMove(BoardPuzzle& board) {
    const auto candidates = board.getListSmartAutoPuzzle();
    EXPECT_FALSE(candidates.empty());
    for (const auto& c : candidates) {
        if (c.move.Item2 != NoCell) return c.move;
    }
    return candidates.empty() ? MovePair{NoCell, NoCell} : candidates.front().move;
}

SwipeResult play(BoardPuzzle& board, MovePair move) {
    if (move.Item2 == NoCell)
        return rules_moves::tap(board, move.Item1) ? SwipeResult::Resolved : SwipeResult::Refused;
    return rules_moves::swipe(board, move.Item1, move.Item2);
}

TEST(Swipe, RefusedMovesChangeNothing) {
    constexpr const char* kRows =
        "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 L 4\n4 3 4 3 4 3\n3 -1 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 "
        "4";
    struct Case {
        const char* name;
        MovePair move;
    } cases[] = {
        {"UpFromTheTopRow", {{6, 0}, {7, 0}}}, {"LeftFromTheEdge", {{3, 0}, {3, -1}}},
        {"OntoALock", {{4, 3}, {4, 4}}},       {"FromALock", {{4, 4}, {3, 4}}},
        {"OntoAnEmptyCell", {{2, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        BoardPuzzle board;
        layOut(board, kRows);
        EXPECT_EQ(rules_moves::swipe(board, c.move.Item1, c.move.Item2), SwipeResult::Refused)
            << c.name;
        EXPECT_EQ(rowsOf(board), rowsOf([&] {
                      BoardPuzzle b;
                      layOut(b, kRows);
                      return b;
                  }()))
            << c.name;
        EXPECT_EQ(board.numberMove, 0) << c.name;
        EXPECT_TRUE(board.listMovePoint.empty()) << c.name;
        EXPECT_TRUE(board.QueueReplay.empty()) << c.name;
    }
}

TEST(Swipe, SwapWithoutALineIsSwappedBackButRemembered) {
    BoardPuzzle board;
    layOut(board, kStuck);
    const std::string before = rowsOf(board);
    EXPECT_EQ(rules_moves::swipe(board, {3, 3}, {3, 4}), SwipeResult::SwappedBack);
    EXPECT_EQ(rowsOf(board), before);
    EXPECT_EQ(board.numberMove, 1);
    EXPECT_EQ(board.listMovePoint, (std::vector<MovePair>{{{3, 3}, {3, 4}}}));
    EXPECT_TRUE(board.QueueReplay.empty());
    EXPECT_FALSE(rules_moves::tap(board, {3, 3}));  // a normal gem ignores taps
}

TEST(Swipe, ResolvesToASettledBoardWithOneRecordPerMove) {
    int cascades = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        BoardPuzzle board(seed);
        board.getDicBoard() = board.Generate_SemiRandomGem();
        for (int move = 0; move < 5; ++move) {
            if (!BoardPuzzle::checkCanPlayPuzzle(board.getDicBoard()))
                rules_moves::reshuffle(board);
            const MovePair chosen = firstMove(board);
            ASSERT_EQ(play(board, chosen), SwipeResult::Resolved) << seed;
            expectSettled(board);
            ASSERT_EQ(board.QueueReplay.size(), static_cast<std::size_t>(move + 1));
            const ReplayPuzzle_State& record = board.QueueReplay[move];
            EXPECT_EQ(record.movePoint, (std::vector<MovePair>{chosen}));
            EXPECT_EQ(record.EatAll.size(), record.FillBoard.size());
            EXPECT_GE(record.EatAll.size(), 1u);
            cascades += record.EatAll.size() > 1;
            EXPECT_GE(board.comboBonus, 1);
            rules_moves::clearMoveState(board);
        }
    }
    EXPECT_GT(cascades, 0);  // some moves ran several passes
}

TEST(Swipe, SameSeedSameMovesSameBoard) {
    auto playScript = [](std::uint64_t seed) {
        BoardPuzzle board(seed);
        board.getDicBoard() = board.Generate_SemiRandomGem();
        std::uint64_t hash = 1469598103934665603ull;
        for (int move = 0; move < 30; ++move) {
            if (!BoardPuzzle::checkCanPlayPuzzle(board.getDicBoard()))
                rules_moves::reshuffle(board);
            play(board, firstMove(board));
            const BoardPuzzle::BoardArray array = *board.getBoardArray();
            for (const std::int32_t kind : array) hash = (hash ^ (kind + 2)) * 1099511628211ull;
            hash = (hash ^ board.comboBonus) * 1099511628211ull;
            rules_moves::clearMoveState(board);
        }
        return hash;
    };
    EXPECT_EQ(playScript(5), playScript(5));
    EXPECT_NE(playScript(5), playScript(6));
}

TEST(Swipe, TutorialBoardsGiveTheirScriptedMatches) {
    {
        BoardPuzzle board;
        ASSERT_TRUE(board.loadBoardArray(kTutorialBoard3));
        ASSERT_EQ(rules_moves::swipe(board, kTutorialMove.Item1, kTutorialMove.Item2),
                  SwipeResult::Resolved);
        const EAT& first = board.listEatPuzzle[0];
        EXPECT_EQ(first.type, PuzzleType::ICE);
        EXPECT_EQ(std::vector<Point>(first.listLocation.begin(), first.listLocation.end()),
                  (std::vector<Point>{{3, 3}, {3, 4}, {3, 5}}));
    }
    {
        BoardPuzzle board;
        ASSERT_TRUE(board.loadBoardArray(kTutorialBoard9));
        ASSERT_EQ(rules_moves::swipe(board, kTutorialMove.Item1, kTutorialMove.Item2),
                  SwipeResult::Resolved);
        const EAT& first = board.listEatPuzzle[0];
        EXPECT_EQ(first.type, PuzzleType::ICE);
        EXPECT_EQ(first.numberDot, 7);
        EXPECT_EQ(first.listLocation.size(), 6);
        const Puzzle* set = board.queueFollow[0].after.find(Point(3, 3));
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->type, PuzzleType::Set);
        EXPECT_EQ(set->TargetTypePuzzle, PuzzleType::ICE);
    }
}

TEST(Tap, BombTapIsRecordedAsASinglePair) {
    BoardPuzzle board(9);
    layOut(board,
           "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 B2 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 "
           "3 4");
    ASSERT_TRUE(rules_moves::tap(board, {3, 2}));
    ASSERT_EQ(board.QueueReplay.size(), 1u);
    EXPECT_EQ(board.QueueReplay[0].movePoint, (std::vector<MovePair>{{{3, 2}, NoCell}}));
    expectSettled(board);
}

// ----- replaying records ----------------------------------------------------------------

/// Plays moves on one board and rebuilds each from its record on a twin that never draws.
void expectReplaysMatch(BoardPuzzle& live, const std::vector<MovePair>& moves) {
    BoardPuzzle replay(999);
    replay.getDicBoard() = live.getDicBoard();
    for (const MovePair& move : moves) {
        if (play(live, move) != SwipeResult::Resolved) continue;
        ASSERT_TRUE(replay.applyReplayMove(live.QueueReplay[live.QueueReplay.size() - 1]));
        EXPECT_TRUE(replay.getDicBoard() == live.getDicBoard()) << rowsOf(live) << "\nvs\n"
                                                                << rowsOf(replay);
    }
}

TEST(Replay, RandomMovesRebuildTheSameBoards) {
    int chained = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        BoardPuzzle live(seed);
        live.getDicBoard() = live.Generate_SemiRandomGem();
        BoardPuzzle replay(seed + 1000);
        replay.getDicBoard() = live.getDicBoard();
        for (int move = 0; move < 8; ++move) {
            if (!BoardPuzzle::checkCanPlayPuzzle(live.getDicBoard())) {
                rules_moves::reshuffle(live);
                replay.getDicBoard() = live.getDicBoard();
            }
            ASSERT_EQ(play(live, firstMove(live)), SwipeResult::Resolved);
            for (const auto& step : live.queueFollow)
                chained += step.type == BoardPuzzle::TypeFollow::EatSpecial;
            ASSERT_TRUE(replay.applyReplayMove(live.QueueReplay[move])) << seed;
            ASSERT_TRUE(replay.getDicBoard() == live.getDicBoard()) << seed << " move " << move;
            rules_moves::clearMoveState(live);
        }
    }
    EXPECT_GT(chained, 0);  // the runs include chains of blasts
}

TEST(Replay, ChainOfBlastsIsRebuiltFromTheRefill) {
    BoardPuzzle live(21);
    layOut(live,
           "2 4 3 4 3 2\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 B0 S2 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n2 4 3 "
           "4 3 4");
    expectReplaysMatch(live, {{{3, 2}, NoCell}});
}

TEST(Replay, OnlyTheLastSwapOfARecordStands) {
    BoardPuzzle live(4);
    live.getDicBoard() = live.Generate_SemiRandomGem();
    // Find a swap that is swapped back, then play a real one: the record holds both pairs.
    MovePair wasted{NoCell, NoCell};
    live.getDicBoard().forEach([&](Point key, const Puzzle&) {
        if (wasted.Item1 != NoCell || key.y == 5) return;
        BoardPuzzle probe;
        probe.getDicBoard() = live.getDicBoard();
        if (rules_moves::swipe(probe, key, key + 1) == SwipeResult::SwappedBack)
            wasted = {key, key + 1};
    });
    ASSERT_NE(wasted.Item1, NoCell);
    BoardPuzzle replay(77);
    replay.getDicBoard() = live.getDicBoard();
    ASSERT_EQ(rules_moves::swipe(live, wasted.Item1, wasted.Item2), SwipeResult::SwappedBack);
    ASSERT_EQ(play(live, firstMove(live)), SwipeResult::Resolved);
    ASSERT_EQ(live.QueueReplay[0].movePoint.size(), 2u);
    ASSERT_TRUE(replay.applyReplayMove(live.QueueReplay[0]));
    EXPECT_TRUE(replay.getDicBoard() == live.getDicBoard());
}

TEST(Replay, CellsEatenBeforeTheResolutionAreRecordedToo) {
    // A board skill eats cells itself and asks for the resolution from gravity on.
    BoardPuzzle live(12);
    live.getDicBoard() = live.Generate_SemiRandomGem();
    BoardPuzzle replay(13);
    replay.getDicBoard() = live.getDicBoard();
    for (const Point cell : {Point(6, 0), Point(3, 3), Point(0, 5)})
        live.getDicBoard().find(cell)->markEaten();
    live.EatPuzzle(true);
    expectSettled(live);
    const ReplayPuzzle_State& record = live.QueueReplay[0];
    ASSERT_EQ(record.EatAll.size(), record.FillBoard.size());
    EXPECT_TRUE(record.EatAll[0].Item2.contains(Point(3, 3)));
    ASSERT_TRUE(replay.applyReplayMove(record));
    EXPECT_TRUE(replay.getDicBoard() == live.getDicBoard());
}

TEST(Replay, RecordsThatDoNotFitAreRefused) {
    BoardPuzzle live(8);
    live.getDicBoard() = live.Generate_SemiRandomGem();
    const BoardMap start = live.getDicBoard();
    ASSERT_EQ(play(live, firstMove(live)), SwipeResult::Resolved);
    const ReplayPuzzle_State good = live.QueueReplay[0];

    struct Case {
        const char* name;
        void (*spoil)(ReplayPuzzle_State&);
    } cases[] = {
        {"MoveOffTheBoard", [](ReplayPuzzle_State& r) { r.movePoint[0].Item1 = Point(9, 0); }},
        {"EatKeyOffTheBoard",
         [](ReplayPuzzle_State& r) {
             r.EatAll[0].Item2.set(Point(12, 0), Puzzle(Point(22, 0), PuzzleType::NONE));
         }},
        {"RefillKeyNotParking",
         [](ReplayPuzzle_State& r) {
             r.FillBoard[0].Item2.set(Point(3, 0), Puzzle(Point(3, 0), PuzzleType::FIRE));
         }},
        {"RefillLandsInAnotherColumn",
         [](ReplayPuzzle_State& r) {
             const CellMap::Entry first = *r.FillBoard[0].Item2.begin();
             Puzzle moved = first.value;
             moved.location = Point(moved.location.x, (moved.location.y + 1) % 6);
             r.FillBoard[0].Item2.set(first.key, moved);
         }},
        {"RefillOfASpecial",
         [](ReplayPuzzle_State& r) {
             Puzzle special = r.FillBoard[0].Item2.begin()->value;
             special.type = PuzzleType::Set;
             r.FillBoard[0].Item2.set(r.FillBoard[0].Item2.begin()->key, special);
         }},
        {"MissingRefill", [](ReplayPuzzle_State& r) { r.FillBoard.pop_back(); }},
        {"EatenCellNotParked",
         [](ReplayPuzzle_State& r) {
             const CellMap::Entry first = *r.EatAll[0].Item2.begin();
             r.EatAll[0].Item2.set(first.key, Puzzle(first.key, PuzzleType::NONE));
         }},
    };
    for (const Case& c : cases) {
        testing_support::ScopedLogCapture log;
        ReplayPuzzle_State bad = good;
        c.spoil(bad);
        BoardPuzzle replay;
        replay.getDicBoard() = start;
        EXPECT_FALSE(replay.applyReplayMove(bad)) << c.name;
        EXPECT_TRUE(replay.getDicBoard() == start) << c.name;
        EXPECT_TRUE(replay.queueFollow.empty()) << c.name;
        EXPECT_GE(log.errors(), 1) << c.name;
    }
    BoardPuzzle replay;
    replay.getDicBoard() = start;
    EXPECT_TRUE(replay.applyReplayMove(good));
}

}  // namespace
