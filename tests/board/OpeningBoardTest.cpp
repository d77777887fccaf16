#include <gtest/gtest.h>

#include "BoardText.h"
#include "board/BoardPuzzle.h"
#include "support/LogCapture.h"

namespace {

using namespace PuzzleGamePlay;
using namespace board_test;
using Quota = BoardPuzzle::EatQuota;

// No line, no move; then row 3 reads 3 0 2 0 0 3: (3,1) moving right makes a FIRE line.
constexpr const char* kOneFireMove =
    "1 3 0 2 4 1\n0 2 4 1 3 0\n4 1 3 0 2 4\n3 0 2 0 0 3\n2 4 1 3 0 2\n1 3 0 2 4 1\n0 2 4 1 3 0";

TEST(OpeningBoard, QuotasAreMetOnlyByTheOfferedShapes) {
    struct Case {
        std::vector<Quota> quotas;
        bool met;
    } cases[] = {
        {{{PuzzleType::FIRE, 3, 1}}, true},
        {{{PuzzleType::FIRE, 4, 1}}, false},
        {{{PuzzleType::ICE, 3, 1}}, false},
        {{{PuzzleType::FIRE, 3, 1}, {PuzzleType::FIRE, 5, 1}}, false},
        {{}, true},
    };
    for (const Case& c : cases) {
        BoardPuzzle board;
        layOut(board, kOneFireMove);
        const std::string before = rowsOf(board);
        EXPECT_EQ(BoardPuzzle::CheckEatType_Init(board.getDicBoard(), c.quotas), c.met);
        EXPECT_EQ(rowsOf(board), before);  // trial swaps are undone
    }
}

TEST(OpeningBoard, ImpossibleCountIsWavedThrough) {
    testing_support::ScopedLogCapture log;
    BoardPuzzle board;
    layOut(board, kOneFireMove);
    const Quota quotas[] = {{PuzzleType::GROUND, 5, 43}};
    EXPECT_TRUE(BoardPuzzle::CheckEatType_Init(board.getDicBoard(), quotas));
    EXPECT_TRUE(log.contains("Can't not Create Eat Type Init"));
}

TEST(OpeningBoard, GeneratedBoardsOfferTheirQuotasOrFallBack) {
    BoardPuzzle board(17);
    const Quota easy[] = {{PuzzleType::FIRE, 3, 1}, {PuzzleType::ICE, 3, 1}};
    for (int i = 0; i < 5; ++i) {
        BoardMap generated = board.GenerateBoard_EatInit(easy);
        EXPECT_FALSE(BoardPuzzle::checkCanEatInDic(generated));
        EXPECT_TRUE(BoardPuzzle::CheckEatType_Init(generated, easy));
    }

    testing_support::ScopedLogCapture log;
    BoardPuzzle bounded(17, BoardSettings{.maxGenerateAttempts = 5});
    const Quota hopeless[] = {{PuzzleType::FIRE, 5, 30}};
    BoardMap fallback = bounded.GenerateBoard_EatInit(hopeless);
    EXPECT_TRUE(log.contains("opening matches"));
    EXPECT_EQ(fallback.size(), 42);
    EXPECT_FALSE(BoardPuzzle::checkCanEatInDic(fallback));
    EXPECT_TRUE(BoardPuzzle::checkCanMove(fallback));
}

}  // namespace
