// What the older board's gems and auto-play send, seen at the local server in-process: a tap
// on a special sends its cell alone, a swap that makes a line sends "from" and "to".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/legacy/Board.h"
#include "board/legacy/Dot.h"
#include "board/legacy/FindMatches.h"
#include "board/legacy/HintManager.h"
#include "board/legacy/LegacyBoardTemplates.h"
#include "connection/CmdDefine.h"
#include "connection/ConnectionFixture.h"
#include "connection/LocalServer.h"

namespace {

using namespace PuzzleGamePlay;

constexpr const char* kScenario =
    R"({"zone": "Quorlith", "loginApi": {"loginKey": "dev-legacy-key"},
                                      "player": {"uId:long": 100001, "dName": "DevPlayer"}})";

// Logs in to a server running in the test process and sets up a 3 by 3 board, so each test can
// compare a touch with the request that arrived. Cells here are column first, then row, the
// reverse of the rules board's points.
class OlderBoardRequestsTest : public connection_test::ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        // Started before connecting, because GameConnect below needs the port it listens on. The
        // login key and zone in the scenario are the ones SetUp uses.
        server = connection_test::startLocalServer(kScenario);
        ASSERT_NE(server, nullptr);
        engine::PlayerPrefs::SetString("loginToken", "dev-legacy-key");
        connection().handleLogin = std::make_unique<connection_test::MarkLoggedIn>(connection());
        connection_test::loginStraightToZone();
        ServersManager::GameConnect(
            {.host = "127.0.0.1", .port = server->port(), .zone = "Quorlith"});
        // Login takes several frames, and the board is built only once it is through, so its
        // requests have a session to go out on.
        ASSERT_TRUE(frameUntil([&] { return connection().isLoggedIn; }));

        LegacyBoardTemplates::registerAll();
        engine::GameObject* root = engine::GameObject::create("Board");
        board = root->addComponent<Board>();
        root->addComponent<FindMatches>();
        root->addComponent<HintManager>();
        board->offSet = 0;
        board->width = 3;
        board->height = 3;
        // Rows from the bottom: a swap of (0,1) with (0,2) lines up the middle row.
        const int rows[3][3] = {{3, 4, 3}, {1, 0, 0}, {0, 1, 12}};
        // The table above is indexed row first, while SetUpBoard takes a list of columns. Swapping
        // the 1 at (0,1) with the 0 at (0,2) makes the middle row 0 0 0, and the 12 at (2,2) is
        // the special.
        std::vector<std::vector<M_Dot>> columns(3);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                columns[static_cast<std::size_t>(c)].push_back(
                    {.x = c, .y = r, .type = rows[r][c]});
        board->SetUpBoard(columns);
        engine.step();
    }
    // The server was started after the base fixture's set-up, so it is released before the base is
    // torn down.
    void TearDown() override {
        SmartFoxConnection::clearRegistries();
        server.reset();
        ConnectionFixture::TearDown();
    }

    // Picks the move requests out of everything the server has received, login traffic included.
    // It returns copies and can be polled until one arrives.
    std::vector<engine::ParamObject> moves() const {
        std::vector<engine::ParamObject> found;
        for (const auto& request : server->requests()) {
            if (request.extension == "fighting" && request.cmdid == CmdDefine::MOVE_DOT_IN_FIGHTING)
                found.push_back(request.params);
        }
        return found;
    }
    static std::pair<int, int> cellOf(const engine::ParamObject& move, const char* key) {
        const engine::ParamObject& cell = move.getObject(key);
        return {cell.getInt("x"), cell.getInt("y")};
    }

    // The fixture owns the server; the board belongs to its game object, so this pointer is only
    // borrowed.
    std::unique_ptr<devserver::DevServer> server;
    Board* board = nullptr;
};

// Both touches shift by just 0.1 between press and release, which counts as a tap and not a swipe.
TEST_F(OlderBoardRequestsTest, ATapSendsOnlyASpecialsCell) {
    board->dotComponentAt(0, 0)->touchBegan({0.0f, 0.0f});
    board->dotComponentAt(0, 0)->touchEnded({0.1f, 0.0f});  // an ordinary gem: nothing
    board->dotComponentAt(2, 2)->touchBegan({2.0f, 2.0f});
    board->dotComponentAt(2, 2)->touchEnded({2.0f, 2.1f});
    ASSERT_TRUE(frameUntil([&] { return !moves().empty(); }));
    int frames = 0;
    frameUntil([&] { return ++frames > 50; });  // a request of the first tap would be here too
    const auto sent = moves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(cellOf(sent[0], "from"), std::make_pair(2, 2));
    // A missing "to" is what marks the request as a tap.
    EXPECT_FALSE(sent[0].containsKey("to"));
    EXPECT_EQ(board->currentState, GameState::move);
}

TEST_F(OlderBoardRequestsTest, ASwipeThatMakesALineSendsItsCellsAfterHalfASecond) {
    Dot* moving = board->dotComponentAt(0, 2);
    moving->touchBegan({0.0f, 2.0f});
    // The finger moves one cell down and only 0.1 sideways, so the swipe goes down, from (0,2) to
    // (0,1).
    moving->touchEnded({0.1f, 1.0f});
    // The board goes to wait as soon as the swipe ends, and is back in move by the time the
    // request has arrived.
    EXPECT_EQ(board->currentState, GameState::wait);
    ASSERT_TRUE(frameUntil([&] { return !moves().empty(); }));
    const auto sent = moves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(cellOf(sent[0], "from"), std::make_pair(0, 2));
    EXPECT_EQ(cellOf(sent[0], "to"), std::make_pair(0, 1));
    EXPECT_EQ(board->currentState, GameState::move);
    EXPECT_EQ(moving->row, 1);  // the swap stays for the server's answer
}

// Which swap the hint picks is left open, so the test checks only what must hold for any of them:
// the cells touch, as (0,2) and (0,1) do with 0 + 1 = 1, and the board remembers the "from" cell.
TEST_F(OlderBoardRequestsTest, AutoPlayMakesAHintedSwapAndSendsIt) {
    board->ExcuteAuto();
    ASSERT_TRUE(frameUntil([&] { return !moves().empty(); }));
    const auto sent = moves();
    ASSERT_EQ(sent.size(), 1u);
    const auto [fromX, fromY] = cellOf(sent[0], "from");
    const auto [toX, toY] = cellOf(sent[0], "to");
    EXPECT_EQ(std::abs(toX - fromX) + std::abs(toY - fromY), 1);
    EXPECT_EQ(board->tempColumn, fromX);
    EXPECT_EQ(board->tempRow, fromY);
}

}  // namespace
