/*
 * Checks how the game reacts when its connection is lost, fails or succeeds. The tests hand
 * made-up events straight to the connection object and then read dialogs, the no-network overlay,
 * actionLogin and the hook counters, so no server takes part. Requested scene loads take effect on
 * the next engine step, which is why a step comes before a load is counted. For unknown losses the
 * outcome depends on where the player is, which the tutorialRuns, battleShown and puzzleOpen flags
 * decide.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConnectionFixture.h"
#include "connection/NoNetworkOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using connection_test::ConnectionFixture;

class GameHandleConnectTest : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        // The hooks are assigned after the base set-up, so it cannot overwrite them. They only
        // count calls or return the flags below, which a test may change at any time because they
        // are read at each call.
        ConnectionHooks::markShowSpecialEvent = [this] { ++specialEventMarks; };
        ConnectionHooks::connectToServer = [this] { ++connectsToServer; };
        ConnectionHooks::fetchRemoteConfiguration = [this] { ++remoteFetches; };
        ConnectionHooks::tutorialSetDefault = [this] { ++tutorialResets; };
        ConnectionHooks::tutorialRunning = [this] { return tutorialRuns; };
        ConnectionHooks::battleOnScreen = [this] { return battleShown; };
        ConnectionHooks::missionPuzzleOpen = [this] { return puzzleOpen; };
        ConnectionHooks::requestLoadBattleSetupScene = [this](const std::string& mode) {
            battleSetupRequests.push_back(mode);
        };
        ConnectionHooks::missionPuzzleBackDisconnect = [this] { ++puzzleBacks; };
    }

    /// A logged-in main client, a running spinner and a battle room, then the loss.
    void loseConnection(const std::string& reason) {
        // A fresh client is registered each time, so the later check that it is gone has something
        // to prove, also when the helper runs in a loop.
        SmartFoxConnection::setServerConn(ServersManager::zoneActive,
                                          std::make_shared<engine::GameClient>());
        connection().isLoggedIn = true;
        connection().playerLoaded = true;  // the loss comes after a fresh login
        GameManager::instance->RoomVO.m_isInRoom = true;
        loading().Show(TypeLoading::LoadingIcon);
        connection().OnConnectionLost(lostEvent(reason));
        engine.step();  // applies a requested scene load
    }

    // Gives nullopt when no disconnect dialog is up, so one comparison covers both the presence of
    // the dialog and its text.
    std::optional<std::string> disconnectText() const {
        if (DialogConfirm* dialog = disconnectDialog()) return dialog->textNoti;
        return std::nullopt;
    }
    // The name must exist among the terms, because the found entry is dereferenced directly.
    std::string term(const char* name) const { return std::string(*terms.find(name)); }

    int specialEventMarks = 0, connectsToServer = 0, remoteFetches = 0, tutorialResets = 0;
    int puzzleBacks = 0;
    bool tutorialRuns = false, battleShown = false, puzzleOpen = false;
    std::vector<std::string> battleSetupRequests;
};

// The known reasons fall into groups: four reload the start scene and leave the battle room, two
// of these also explain themselves in a dialog, and "server-restart" does no more than clear the
// connection state.
TEST_F(GameHandleConnectTest, EachLossReasonFollowsItsRow) {
    struct Row {
        const char* reason;
        bool reloads;
        std::optional<std::string> dialogTerm;
        int actionAfter;  // actionLogin starts at 1
        bool battleRoomReset;
    };
    const std::vector<Row> rows = {
        {"manual", true, std::nullopt, 0, true},
        {"idle", true, "ERR_C3", 1, true},
        {"kick", true, "ERR_C2", 1, true},
        {"ban", true, std::nullopt, 1, true},
        {"server-restart", false, std::nullopt, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        // Counters run on through all rows, so each row compares with the value it started from.
        const int loadsBefore = startSceneLoads;
        const int marksBefore = specialEventMarks;
        // Sets a starting value that "manual" must visibly change to 0, and hides the dialog of
        // the row before so that it is not mistaken for this one's.
        connectHandler().actionLogin = 1;
        GameManager::instance->NotiDisconnect->setActive(false);

        loseConnection(row.reason);

        // Every reason first clears the connection state.
        EXPECT_EQ(specialEventMarks, marksBefore + 1);
        EXPECT_FALSE(spinnerShown());
        EXPECT_FALSE(connection().isLoggedIn);
        EXPECT_FALSE(connectHandler().isConnected);
        EXPECT_FALSE(SmartFoxConnection::isExistConnect(ServersManager::zoneActive));

        EXPECT_EQ(startSceneLoads - loadsBefore, row.reloads ? 1 : 0);
        EXPECT_EQ(connectHandler().actionLogin, row.actionAfter);
        // The helper put the player in a room, so the flag stays true unless the row resets it.
        EXPECT_EQ(GameManager::instance->RoomVO.m_isInRoom, !row.battleRoomReset);
        EXPECT_EQ(disconnectText(),
                  row.dialogTerm ? std::optional(term(row.dialogTerm->c_str())) : std::nullopt);
        EXPECT_EQ(confirmDialog(), nullptr);
        EXPECT_FALSE(noNetworkShown());
    }
}

// Confirming the dialog asks for one new connection and closes the dialog.
TEST_F(GameHandleConnectTest, IdleDialogOkLogsInAgainThroughTheLoginApi) {
    loseConnection("idle");
    ASSERT_NE(disconnectDialog(), nullptr);
    disconnectDialog()->OnTouchConfirm();
    EXPECT_EQ(connectsToServer, 1);
    EXPECT_EQ(disconnectDialog(), nullptr);
}

// With all three place flags false the player counts as being at home. The overlay is shown and a
// re-login is prepared through actionLogin 1, but the loss itself starts no connection.
TEST_F(GameHandleConnectTest, UnknownLossOnTheHomeScreenShowsOnlyTheNoNetworkOverlay) {
    loseConnection("unknown");
    EXPECT_TRUE(noNetworkShown());
    EXPECT_EQ(confirmDialog(), nullptr);
    EXPECT_EQ(disconnectDialog(), nullptr);
    EXPECT_EQ(startSceneLoads, 0);
    EXPECT_EQ(connectHandler().actionLogin, 1);
    EXPECT_EQ(connectsToServer, 0);
}

// Both flags are set to fix the precedence: the tutorial wins over the battle, so there is a
// restart dialog and no overlay.
TEST_F(GameHandleConnectTest, UnknownLossDuringTheTutorialOffersARestartEvenInABattle) {
    tutorialRuns = true;
    battleShown = true;
    loseConnection("unknown");
    EXPECT_EQ(tutorialResets, 1);
    EXPECT_EQ(connectHandler().actionLogin, 0);
    EXPECT_FALSE(noNetworkShown());
    DialogConfirm* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textNoti, term("ERR_C6"));

    dialog->OnTouchConfirm();
    // Confirming only requests the scene load; this step carries it out.
    engine.step();
    EXPECT_EQ(startSceneLoads, 1);
    EXPECT_EQ(remoteFetches, 1);
    EXPECT_TRUE(battleSetupRequests.empty());
}

TEST_F(GameHandleConnectTest, UnknownLossInABattleKeepsTheOverlayTryingAndOffersToQuitTheFight) {
    int quits = 0, requestsCancelled = 0;
    ConnectionHooks::quitFightOffline = [&] { ++quits; };
    ConnectionHooks::cancelFightRequest = [&] {
        ++requestsCancelled;
        return false;
    };
    for (const std::int32_t typeBattle : {6, 4, 0}) {
        SCOPED_TRACE(typeBattle);
        // `quits` restarts for each battle type, while `requestsCancelled` runs on and must reach
        // 3, one per pass even though quit is touched twice.
        quits = 0;
        battleShown = true;
        GameManager::instance->typeBattle = typeBattle;

        loseConnection("unknown");
        ASSERT_TRUE(noNetworkShown()) << "the overlay covers the fight and tries by itself";
        EXPECT_EQ(confirmDialog(), nullptr);
        EXPECT_EQ(connectHandler().actionLogin, 1);
        NoNetworkOverlay* overlay =
            loading().WithoutInternet.get()->getComponent<NoNetworkOverlay>();
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->quitButton.get()->gameObject()->activeSelf());
        EXPECT_EQ(overlay->quitCaption->text(), term("Quit"));
        // The first touch quits the fight and hides the button but leaves the overlay, as the
        // connection is still lost. The second touch must have no effect.
        overlay->OnTouchQuit();
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(noNetworkShown()) << "still offline: the way back goes on at home";
        EXPECT_FALSE(overlay->quitButton.get()->gameObject()->activeSelf());
        overlay->OnTouchQuit();
        EXPECT_EQ(quits, 1) << "one quit per fight";
        EXPECT_TRUE(battleSetupRequests.empty());
        // Hides the overlay so that the next pass proves it is shown anew.
        loading().HideWithoutInternet();
    }
    EXPECT_EQ(requestsCancelled, 3);
    EXPECT_EQ(startSceneLoads, 0);
}

// Sets the client up by hand, because loseConnection marks a player as loaded. Without one there
// is no session to return to, so actionLogin is 0 instead of 1.
TEST_F(GameHandleConnectTest, UnknownLossBeforeAnyPlayerWasLoadedIsMetWithAFreshLogin) {
    SmartFoxConnection::setServerConn(ServersManager::zoneActive,
                                      std::make_shared<engine::GameClient>());
    connection().OnConnectionLost(lostEvent("unknown"));
    EXPECT_TRUE(noNetworkShown());
    EXPECT_EQ(connectHandler().actionLogin, 0);
}

// The loss alone must not leave the puzzle; the back hook runs when the player touches quit.
TEST_F(GameHandleConnectTest, UnknownLossInTheMissionPuzzleKeepsTheOverlayTryingAndOffersToQuit) {
    puzzleOpen = true;
    loseConnection("unknown");
    ASSERT_TRUE(noNetworkShown()) << "the overlay covers the puzzle and tries by itself";
    EXPECT_EQ(confirmDialog(), nullptr);
    EXPECT_EQ(connectHandler().actionLogin, 1) << "the way back is a re-login";
    EXPECT_EQ(puzzleBacks, 0) << "the puzzle waits for the way back";
    NoNetworkOverlay* overlay = loading().WithoutInternet.get()->getComponent<NoNetworkOverlay>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->quitButton.get()->gameObject()->activeSelf());
    overlay->OnTouchQuit();
    EXPECT_EQ(puzzleBacks, 1);
    EXPECT_EQ(startSceneLoads, 0);
}

// Init registers a client for the zone, and the failure event is then delivered by hand. Login
// action and overlay are set beforehand so that their reset can be seen.
TEST_F(GameHandleConnectTest, FailedConnectionTearsTheClientDownAndOffersARestart) {
    connection().Init({.host = "127.0.0.1", .port = 1, .zone = "Z"}, ServersManager::zoneActive);
    connectHandler().actionLogin = 1;
    loading().ShowWithoutInternet();
    engine::GameEvent failed;
    failed.type = engine::GameEventType::Connection;
    failed.success = false;
    connection().OnConnection(failed);

    EXPECT_FALSE(SmartFoxConnection::isExistConnect(ServersManager::zoneActive));
    EXPECT_EQ(connectHandler().actionLogin, 0);
    EXPECT_FALSE(noNetworkShown());
    EXPECT_EQ(disconnectText(), term("ERR_C4"));

    // The restart takes the same route as after the tutorial: one scene load on the next step and
    // one fetch of the remote configuration.
    disconnectDialog()->OnTouchConfirm();
    engine.step();
    EXPECT_EQ(startSceneLoads, 1);
    EXPECT_EQ(remoteFetches, 1);
}

TEST_F(GameHandleConnectTest, SuccessfulConnectionSendsTheLoginWithTheStoredTokenAndNeverLogsIt) {
    struct Login {
        std::string token;
        std::int32_t lt;
        std::int32_t action;
    };
    // Collects what each login request carries, so that both sends can be compared afterwards.
    std::vector<Login> logins;
    ConnectionHooks::sendLoginRequest = [&](const std::string& token, std::int32_t lt,
                                            std::int32_t action) {
        logins.push_back({token, lt, action});
    };
    engine::PlayerPrefs::SetString("loginToken", "secret-token-77");
    testing_support::ScopedLogCapture log;
    engine::GameEvent connected;
    connected.type = engine::GameEventType::Connection;
    connected.success = true;

    // The same event is sent twice, first with the initial actionLogin of 0 and then with 1, to
    // show that the current value is passed on at each send. The log capture is already running
    // for both.
    connection().OnConnection(connected);
    connectHandler().actionLogin = 1;
    connection().OnConnection(connected);

    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0].token, "secret-token-77");
    EXPECT_EQ(logins[0].lt, 1);
    EXPECT_EQ(logins[0].action, 0);
    EXPECT_EQ(logins[1].action, 1);
    EXPECT_TRUE(connectHandler().isConnected);
    EXPECT_FALSE(log.contains("secret-token-77"));
}

}  // namespace
