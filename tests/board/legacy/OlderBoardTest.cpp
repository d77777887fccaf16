// The older server-driven board: playing the server's packs, the test board's placement rule,
// the line and swap tests, the gems' touch handling and the match and hint finders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FightingUI.h"
#include "board/legacy/Board.h"
#include "board/legacy/Dot.h"
#include "board/legacy/FindMatches.h"
#include "board/legacy/HintManager.h"
#include "board/legacy/LegacyBoardTemplates.h"
#include "board/legacy/Pack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using namespace PuzzleGamePlay;

/// Rows of gem types, top row first, like the board's own debug text.
using Rows = std::vector<std::vector<int>>;

// Board, match finder and hint finder share one object, and the board looks the other two up in
// its Start. Tests describe a position as rows, hand the board a pack or call its checks directly,
// then read the gems back as rows.
class OlderBoardTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        LegacyBoardTemplates::registerAll();
        engine::GameObject* root = engine::GameObject::create("Board");
        board = root->addComponent<Board>();
        finder = root->addComponent<FindMatches>();
        hints = root->addComponent<HintManager>();
        board->offSet = 0;  // gems start on their cells
        engine.step();      // Start: the board finds its match and hint finders
    }

    /// Lays the rows out as a server board: rows.size() rows high, rows[0].size() wide.
    void layOut(const Rows& rows) {
        // The first row alone sets the width, so rows must not be empty and each row must be as
        // long as the first.
        board->height = static_cast<int>(rows.size());
        board->width = static_cast<int>(rows.front().size());
        std::vector<std::vector<M_Dot>> columns(static_cast<std::size_t>(board->width));
        for (int c = 0; c < board->width; ++c) {
            for (int r = 0; r < board->height; ++r) {
                // Rows are written top first while y counts up from the bottom, so the row index
                // is turned round: with three rows, y 0 reads rows[2] and y 2 reads rows[0].
                const int type = rows[static_cast<std::size_t>(board->height - 1 - r)]
                                     [static_cast<std::size_t>(c)];
                columns[static_cast<std::size_t>(c)].push_back({.x = c, .y = r, .type = type});
            }
        }
        board->SetUpBoard(columns);
        engine.step();
    }
    /// The board's gem types as rows, top first; -1 for an empty cell.
    Rows types() const {
        // The result has the same order as the input of layOut, so a test can compare it directly
        // with a literal. An empty cell gives -1, which cannot be mistaken for gem type 0.
        Rows rows;
        for (int r = board->height - 1; r >= 0; --r) {
            std::vector<int> row;
            for (int c = 0; c < board->width; ++c) {
                const Dot* dot = board->dotComponentAt(c, r);
                row.push_back(dot ? dot->objDot.type : -1);
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Plays a whole answer by stepping frames until the board is back in the move state. The limit
    // of 500 frames makes a board that never gets there fail its expectations instead of hanging
    // the run.
    void playToEnd(RootObject answer) {
        board->OnRecPacket(std::move(answer));
        for (int i = 0; i < 500 && board->currentState != GameState::move; ++i) engine.step();
        engine.runFor(0.5);  // fallen gems settle
    }

    Board* board = nullptr;
    FindMatches* finder = nullptr;
    HintManager* hints = nullptr;
};

// ----- the server's packs ----------------------------------------------------------------

TEST_F(OlderBoardTest, FillListsDropDuplicatesAndGemsOnASpecialAndRunBottomUp) {
    // Gems are written {x, y, type}. The third case spreads column 0 over two groups, so the list
    // has to be merged across groups before it is sorted by y.
    const struct {
        const char* what;
        Pack pack;
        std::vector<M_Dot> column0;
    } cases[] = {
        {"the same cell twice is listed once",
         {.combo = {}, .fill = {{{0, 2, 1}, {0, 2, 1}}}, .special = {}},
         {{0, 2, 1}}},
        {"a fill on a special of the pack is dropped",
         {.combo = {}, .fill = {{{0, 1, 3}, {0, 2, 4}}}, .special = {{0, 1, 10}}},
         {{0, 2, 4}}},
        {"a column listed top-down is sorted bottom-up",
         {.combo = {}, .fill = {{{0, 2, 4}}, {{0, 0, 2}, {0, 1, 3}}}, .special = {}},
         {{0, 0, 2}, {0, 1, 3}, {0, 2, 4}}},
    };
    for (const auto& c : cases) {
        // No board is laid out here: the lists are built from the pack alone, one per column, and
        // columnDot[0] is the one for x 0.
        board->collectFills(c.pack);
        const std::vector<M_Dot>& listed = board->columnDot[0];
        ASSERT_EQ(listed.size(), c.column0.size()) << c.what;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            EXPECT_TRUE(listed[i].sameCell(c.column0[i]) && listed[i].type == c.column0[i].type)
                << c.what << " at " << i;
        }
        // Emptied by hand so that no case can see gems listed by the case before it.
        board->columnDot.clear();
    }
}

// Column 0 holds 1, 3, 0 from the bottom. Removing the 1 lets 3 fall to y 0 and 0 to y 1, which
// leaves y 2 for the fill of type 4. Columns 1 and 2 go the same way, so the old upper rows end up
// one row lower beneath the new row 4 3 2.
TEST_F(OlderBoardTest, APackRemovesItsGroupsDropsTheRestAndRefillsEachColumnBottomUp) {
    layOut({{0, 1, 2}, {3, 4, 0}, {1, 1, 1}});
    Pack pack;
    pack.combo = {{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}};
    // Listed top-down and twice for column 0: placed once each, lowest y in the lowest hole.
    pack.fill = {{{0, 2, 4}, {0, 2, 4}, {1, 2, 3}, {2, 2, 2}}};
    playToEnd({.pack = {pack}});
    EXPECT_EQ(types(), (Rows{{4, 3, 2}, {0, 1, 2}, {3, 4, 0}}));
    // The pack counter stands at 1 when an answer brings no pack, so one played pack leaves it at
    // 2.
    EXPECT_EQ(board->currectPack, 2);
    EXPECT_FALSE(board->MatchesOnBoard());
}

TEST_F(OlderBoardTest, ASpecialOfThePackTakesItsCellAndNoFillLandsOnIt) {
    layOut({{0, 1, 2}, {3, 4, 0}, {1, 1, 1}});
    Pack pack;
    pack.combo = {{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}};
    // The special names a cell that the combo also clears. The gem of type 1 at (1, 0) has to go
    // first, and the special of type 11 then takes the hole.
    pack.special = {{1, 0, 11}};
    pack.fill = {{{0, 2, 4}, {1, 2, 3}, {2, 2, 2}}};
    // Column 1: the special fills the bottom hole, so the gems above stay and its fill is
    // not needed; column 0 drops and takes its fill on top.
    playToEnd({.pack = {pack}});
    // Row 2 of the result is the bottom of the board. Column 1 therefore reads 11, 4, 1 upwards,
    // and its fill of type 3 appears nowhere.
    const Rows board_ = types();
    EXPECT_EQ(board_[2][1], 11);
    EXPECT_EQ(board_[1][1], 4);
    EXPECT_EQ(board_[0][1], 1);
    EXPECT_EQ(board_[2][0], 3);
    EXPECT_EQ(board_[0][0], 4);
}

TEST_F(OlderBoardTest, AColumnWhoseFillsRunOutKeepsItsHoleAndSaysSo) {
    layOut({{0, 1, 2}, {3, 4, 0}, {1, 1, 1}});
    Pack pack;
    // Both removed gems are in column 0, at y 0 and y 1, so the gem of type 0 above them falls two
    // cells to the bottom.
    pack.combo = {{{0, 0, 1}, {0, 1, 3}}};
    pack.fill = {{{0, 1, 4}}};  // two holes, one gem
    // The capture has to exist before the pack is played, because the message is logged during
    // play.
    testing_support::ScopedLogCapture log;
    playToEnd({.pack = {pack}});
    // The single fill takes the lowest hole, y 1, although y 2 is open as well. The top cell stays
    // empty, which types() reports as -1.
    EXPECT_EQ(types()[0][0], -1);
    EXPECT_EQ(types()[1][0], 4);
    EXPECT_EQ(types()[2][0], 0);
    EXPECT_TRUE(log.contains("column 0 has no fill gem left"));
}

TEST_F(OlderBoardTest, AnAnswerWithoutPacksOpensTheBoardAndLetsTheBattleGoOn) {
    layOut({{0, 1}, {1, 0}});
    FightingUI& screen = *engine::GameObject::create("FightingUI")->addComponent<FightingUI>();
    // Set by hand so that the move state seen afterwards can only come from the answer. No frame
    // is stepped after the call either, so the board must open within OnRecPacket itself.
    board->currentState = GameState::wait;
    board->OnRecPacket({});
    EXPECT_EQ(board->currentState, GameState::move);
    EXPECT_TRUE(screen.isRunActions);
    EXPECT_EQ(board->currectPack, 1);
}

TEST_F(OlderBoardTest, AnAnswerReadsItsPacksAndLeavesOutWhatIsNoGem) {
    engine::ParamObject gem;
    gem.putInt("x", 1);
    gem.putInt("y", 2);
    gem.putInt("type", 13);
    engine::ParamObject broken;
    // This gem has an x but neither y nor type, so it must be left out while the complete gem
    // beside it in the same group is kept.
    broken.putInt("x", 1);
    engine::ParamArray group;
    group.addObject(gem);
    group.addObject(broken);
    engine::ParamArray groups;
    groups.addArray(group);
    groups.addInt(7);
    engine::ParamObject pack;
    pack.putArray("combo", groups);
    // The same group serves as combo and as special, so its broken gem is reported twice. The pack
    // has no "fill" at all, which gives an empty list and adds no error to the count.
    pack.putArray("special", group);
    engine::ParamArray packs;
    packs.addObject(pack);
    packs.addText("not a pack");
    engine::ParamObject message;
    message.putArray("pack", packs);

    testing_support::ScopedLogCapture log;
    const RootObject answer = RootObject::fromParams(message);
    ASSERT_EQ(answer.pack.size(), 1u);
    ASSERT_EQ(answer.pack[0].combo.size(), 1u);
    ASSERT_EQ(answer.pack[0].combo[0].size(), 1u);
    EXPECT_EQ(answer.pack[0].combo[0][0].type, 13);
    EXPECT_TRUE(answer.pack[0].fill.empty());
    EXPECT_EQ(answer.pack[0].special.size(), 1u);
    EXPECT_EQ(log.errors(), 4);  // two broken gems, a group and a pack
    EXPECT_TRUE(RootObject::fromParams(engine::ParamObject{}).pack.empty());
}

// ----- placement rule, line and swap tests -----------------------------------------------

TEST_F(OlderBoardTest, TheTestBoardsCornerCellRefusesATagEqualToEitherCellBelow) {
    layOut({{2, 2, 2}, {1, 3, 4}, {0, 4, 3}});
    // The tested cell is emptied first, so the tag is judged only against other cells. Beneath it
    // lie 1 and 0.
    board->setDot(0, 2, nullptr);
    const struct {
        int type;
        bool matches;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    // Type 2 is accepted although both cells to the right hold a 2: in this corner column only the
    // cells below count. At (2, 2) the cells below are 4 and 3, so a tag of type 4 meets one equal
    // neighbour, not two, and is accepted.
    for (const auto& c : cases)
        EXPECT_EQ(board->MatchesAt(0, 2, LegacyBoardTemplates::tagOf(c.type)), c.matches) << c.type;
    // Inside the board both neighbours of a side must match.
    EXPECT_FALSE(board->MatchesAt(2, 2, LegacyBoardTemplates::tagOf(4)));
}

TEST_F(OlderBoardTest, ARandomTestBoardStartsWithoutALine) {
    for (int type = 0; type < 5; ++type)
        board->dots.push_back(Board::kDotTemplate + std::to_string(type));
    board->width = 6;
    board->height = 7;
    board->clearGrid();
    board->SetUpTest();
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 7; ++r) EXPECT_NE(board->dotAt(c, r), nullptr) << c << "," << r;
    // The gems are random, so the test holds the board to rules that fit any outcome: no cell is
    // empty, no line exists, and an object's name gives its column and row.
    EXPECT_FALSE(board->CheckForMatches());
    EXPECT_EQ(board->dotAt(2, 3)->name(), "( 2, 3 )");
}

TEST_F(OlderBoardTest, SwapTestsFindLinesAndLeaveTheGridAsItWas) {
    layOut({{0, 1, 2}, {1, 0, 0}, {3, 4, 3}});
    const Rows before = types();
    EXPECT_FALSE(board->CheckForMatches());
    // Arguments are column, row, then the step to the neighbour. Gem 1 at (0, 1) trades places
    // with gem 0 above it.
    EXPECT_TRUE(board->SwitchAndCheck(0, 1, 0, 1));   // the middle row becomes 0 0 0
    EXPECT_TRUE(board->SwitchAndCheck(0, 2, 0, -1));  // the same swap from above
    EXPECT_FALSE(board->SwitchAndCheck(2, 0, 1, 0));  // off the board
    // Each check swaps, looks for a line and swaps back, so even the successful ones must leave no
    // trace.
    EXPECT_EQ(types(), before);
    EXPECT_FALSE(board->IsDeadlocked());
    // No type occurs more than twice on these nine cells, so no swap can ever bring three
    // together.
    layOut({{0, 1, 2}, {3, 4, 0}, {1, 2, 3}});
    EXPECT_TRUE(board->IsDeadlocked());
}

TEST_F(OlderBoardTest, TheDebugTextCodesEachGemByColourAndKind) {
    layOut({{0, 11, 22}, {3, 4, 13}});
    // The last digit picks the colour letter and the tens pick the prefix: 11 is G with "B_", 22
    // is B with "F_". A last digit of 7 has no colour, so 27 keeps its prefix and reads "F_NULL".
    EXPECT_EQ(board->PrintBoard(), "\tR\tB_G\tF_B\n\tY\tP\tB_Y\n");
    EXPECT_EQ(Board::dotCode(7), "NULL");
    EXPECT_EQ(Board::dotCode(27), "F_NULL");
}

// ----- match and hint finders ------------------------------------------------------------

TEST_F(OlderBoardTest, ALineAtTheEdgeIsFoundThroughItsMiddleGemAndAPairIsNot) {
    // The top row is the only line. The two 1s on the left and the two 0s on the right each end at
    // a 2, so they stay pairs and must not be marked.
    layOut({{2, 2, 2}, {1, 3, 0}, {1, 4, 0}});
    finder->scanNow();
    EXPECT_EQ(finder->currentMatches.size(), 3u);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(board->dotComponentAt(c, 2)->isMatched) << c;
    EXPECT_FALSE(board->dotComponentAt(0, 0)->isMatched);
    EXPECT_FALSE(board->dotComponentAt(2, 0)->isMatched);
}

TEST_F(OlderBoardTest, HintsPairEachGemWithTheRightOrUpperNeighbourThatMakesALine) {
    layOut({{0, 1, 2}, {1, 0, 0}, {3, 4, 3}});
    const std::vector<M_DataHint> found = hints->FindMatchedHint();
    // Without this check an empty list would pass the loop below unseen. This layout has at least
    // the swap of (0, 1) with the cell above it.
    ASSERT_FALSE(found.empty());
    for (const M_DataHint& hint : found) {
        const Dot* moving = hint.pieceMoves->getComponent<Dot>();
        const Dot* target = hint.pieceTarget->getComponent<Dot>();
        const int dx = target->column - moving->column;
        const int dy = target->row - moving->row;
        EXPECT_TRUE((dx == 1 && dy == 0) || (dx == 0 && dy == 1));
        // A hint counts only if the board's own swap test agrees that it makes a line. That test
        // restores the grid, so the hints can be checked one after another.
        EXPECT_TRUE(board->SwitchAndCheck(moving->column, moving->row, static_cast<float>(dx),
                                          static_cast<float>(dy)));
    }
    EXPECT_EQ(hints->FindAllMatches().size(), found.size());
}

// ----- the gems' touch -------------------------------------------------------------------

TEST(DotSwipe, AngleAndDragPickTheNeighbour) {
    // The values sit on the sector borders: 45 still belongs to Right and 46 is already Up, while
    // 135 is still Up. At exactly -45 no direction is picked.
    const struct {
        float degrees;
        SwipeDirection expected;
    } angles[] = {{45.0f, SwipeDirection::Right},  {135.0f, SwipeDirection::Up},
                  {-135.0f, SwipeDirection::Left}, {0.0f, SwipeDirection::Right},
                  {46.0f, SwipeDirection::Up},     {180.0f, SwipeDirection::Left},
                  {-90.0f, SwipeDirection::Down},  {-45.0f, SwipeDirection::None}};
    for (const auto& c : angles) EXPECT_EQ(Dot::angleDirection(c.degrees), c.expected) << c.degrees;
    // The longer axis decides and its sign gives the side: (-0.1, -2) is Down. A drag of 0.2 on
    // both axes stays under the threshold of 0.5 and picks nothing.
    EXPECT_EQ(Dot::dragDirection({2.0f, 1.0f}, 0.5f), SwipeDirection::Right);
    EXPECT_EQ(Dot::dragDirection({-0.1f, -2.0f}, 0.5f), SwipeDirection::Down);
    EXPECT_EQ(Dot::dragDirection({0.2f, 0.2f}, 0.5f), SwipeDirection::None);
}

TEST_F(OlderBoardTest, AnOutwardSwipeMovesNothingAndLeavesTheBoardReady) {
    layOut({{0, 1}, {1, 0}});
    Dot* corner = board->dotComponentAt(0, 0);
    corner->touchBegan({0.0f, 0.0f});
    // A drag to the left from column 0 would need column -1. The swipe must end at once, with no
    // partner kept and no wait state that nothing would end.
    corner->touchEnded({-2.0f, 0.0f});
    EXPECT_EQ(board->currentState, GameState::move);
    EXPECT_EQ(corner->column, 0);
    EXPECT_FALSE(corner->otherDot.get());
    EXPECT_FALSE(corner->WantMove);
}

TEST_F(OlderBoardTest, ASwipeWithoutALineSwapsBackAfterHalfASecond) {
    layOut({{0, 1}, {1, 0}});
    Dot* corner = board->dotComponentAt(0, 0);
    Dot* right = board->dotComponentAt(1, 0);
    corner->touchBegan({0.0f, 0.0f});
    corner->touchEnded({2.0f, 0.2f});
    EXPECT_EQ(board->currentState, GameState::wait);
    // The column fields change as soon as the touch ends, before any frame runs. The wait state
    // set with them is what keeps a second touch out.
    EXPECT_EQ(corner->column, 1);
    EXPECT_EQ(right->column, 0);
    corner->touchBegan({1.0f, 0.0f});  // ignored while the board waits
    EXPECT_FALSE(corner->WantMove);
    // Four cells in a 2 by 2 board can never hold a line, so the swap is undone once the half
    // second has passed. The grid itself is read only after a further 0.3 s, when the gems have
    // moved back.
    engine.runFor(0.6);
    EXPECT_EQ(board->currentState, GameState::move);
    EXPECT_EQ(corner->column, 0);
    EXPECT_EQ(right->column, 1);
    engine.runFor(0.3);
    EXPECT_EQ(board->dotAt(0, 0), corner->gameObject());
    EXPECT_EQ(board->dotAt(1, 0), right->gameObject());
}

}  // namespace
