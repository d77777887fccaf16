/*
 * Checks what becomes of a request when the main connection cannot carry it. The outcome depends
 * on the network reading, which the component picks up in its Update, and on the build flag and
 * last server held by ServersManager. With a network the request is dropped silently, or a test
 * build starts a reconnect; offline, a dialog and an overlay take turns until the network is back.
 * The last tests cover login and logout without a connection and the client registry, where the
 * first client under a key stays. The network has to be set before a request is sent.
 */
#include <gtest/gtest.h>

#include "ConnectionFixture.h"

namespace {

using connection_test::ConnectionFixture;
using engine::sdk::NetworkReachability;
using engine::sdk::Reachability;

engine::ParamObject friendInfo() {
    engine::ParamObject params;
    params.putInt("cmdid", 61015);
    params.putLong("uid", 9);
    return params;
}

class SendExtentionTest : public ConnectionFixture {
protected:
    void setNetwork(NetworkReachability reachability) {
        Reachability::set(reachability);
        engine.step();  // read by the component's Update
    }
    // The loading icon goes up first, as it would for a real request. A hidden spinner afterwards
    // then shows that the send path took it down, so the player is not left waiting.
    void send() {
        loading().Show(TypeLoading::LoadingIcon);
        connection().SendExtention("friend", friendInfo());
    }
    // Looks under the key of the active zone. It tells whether a client was registered, not
    // whether it ever connected.
    bool mainClientExists() const {
        return SmartFoxConnection::isExistConnect(ServersManager::zoneActive);
    }
    std::string connectionError() const { return std::string(*terms.find("ERR_C6")); }
};

// An unknown value must keep the previous reading, so each is placed after a known one: 7 follows
// the carrier reading and stays reachable, -1 follows "not reachable" and stays so.
TEST_F(SendExtentionTest, ReachabilityReadingFollowsTheDeviceAndIgnoresUnknownValues) {
    struct Case {
        NetworkReachability reading;
        bool internet;
        const char* text;
    };
    for (const Case& c :
         {Case{NetworkReachability::NotReachable, false, "Not Reachable."},
          Case{NetworkReachability::ReachableViaCarrierDataNetwork, true,
               "Reachable via carrier data network."},
          Case{static_cast<NetworkReachability>(7), true, "Reachable via carrier data network."},
          Case{NetworkReachability::ReachableViaLocalAreaNetwork, true,
               "Reachable via Local Area Network."},
          Case{NetworkReachability::NotReachable, false, "Not Reachable."},
          Case{static_cast<NetworkReachability>(-1), false, "Not Reachable."}}) {
        setNetwork(c.reading);
        EXPECT_EQ(connection().Internet, c.internet) << static_cast<int>(c.reading);
        EXPECT_EQ(connection().m_ReachabilityText, c.text);
    }
}

// A last server is set on purpose: there is somewhere to reconnect to, and the live build still
// does not try.
TEST_F(SendExtentionTest, WithNetworkButNoLoginALiveBuildDropsTheRequestAndShowsNothing) {
    ServersManager::serverReconnect =
        engine::GameClientConfig{.host = "127.0.0.1", .port = 1, .zone = "Z"};
    send();
    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(loading().isLoading());
    EXPECT_EQ(confirmDialog(), nullptr);
    EXPECT_FALSE(noNetworkShown());
    EXPECT_FALSE(mainClientExists());
}

// The first send has no last server and must not create a client; the second has one and does. No
// answer from that port is needed, since only the registration is checked.
TEST_F(SendExtentionTest, WithNetworkATestBuildReconnectsToTheLastGameServerOnlyWhenItHasOne) {
    ServersManager::isTest = true;
    send();
    EXPECT_FALSE(mainClientExists());

    ServersManager::serverReconnect =
        engine::GameClientConfig{.host = "127.0.0.1", .port = 1, .zone = "Z"};
    send();
    EXPECT_TRUE(mainClientExists());
    EXPECT_FALSE(spinnerShown());
}

// Confirm and the second action lead to the same place, so the loop presses both and goes round
// more than once.
TEST_F(SendExtentionTest, OfflineEachActionLoopsThroughTheNoNetworkOverlayUntilTheNetworkReturns) {
    setNetwork(NetworkReachability::NotReachable);
    send();
    EXPECT_FALSE(spinnerShown());
    DialogConfirm* dialog = confirmDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textNoti, connectionError());

    // Either action shows the overlay for 0.1 s and, still offline, opens the dialog again.
    for (const bool confirm : {true, false, true}) {
        SCOPED_TRACE(confirm ? "confirm" : "second action");
        if (confirm) {
            confirmDialog()->OnTouchConfirm();
            EXPECT_EQ(confirmDialog(), nullptr);
        } else {
            confirmDialog()->OnTouchCancle();
        }
        EXPECT_TRUE(noNetworkShown());
        // Slightly longer than the 0.1 s the overlay stays up, so it has closed and the dialog has
        // had time to return.
        engine.runFor(0.12);
        EXPECT_FALSE(noNetworkShown());
        ASSERT_NE(confirmDialog(), nullptr);
    }

    setNetwork(NetworkReachability::ReachableViaCarrierDataNetwork);
    confirmDialog()->OnTouchConfirm();
    engine.runFor(0.12);
    EXPECT_EQ(confirmDialog(), nullptr);
    EXPECT_FALSE(noNetworkShown());
    // Waits well past another round to show that no late dialog comes up.
    engine.runFor(1);
    EXPECT_EQ(confirmDialog(), nullptr);
}

// DestroyImmediate removes the manager before the send, so the offline path has to manage without
// it and still take the spinner down.
TEST_F(SendExtentionTest, OfflineWithoutAGameManagerShowsNothing) {
    setNetwork(NetworkReachability::NotReachable);
    engine::DestroyImmediate(GameManager::instance->gameObject());
    ASSERT_EQ(GameManager::instance, nullptr);
    send();
    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(noNetworkShown());
}

TEST_F(SendExtentionTest, ConnectedButNotLoggedInIsDroppedLikeNoConnection) {
    // A client that exists but never connected: the same not-connected path.
    SmartFoxConnection::setServerConn(ServersManager::zoneActive,
                                      std::make_shared<engine::GameClient>());
    // The flag claims a login while the client has no connection, so the flag alone must not let
    // the request through.
    connection().isLoggedIn = true;
    setNetwork(NetworkReachability::NotReachable);
    send();
    EXPECT_FALSE(spinnerShown());
    EXPECT_NE(confirmDialog(), nullptr);
}

// One warning for each call. Unlike SendExtention, these two leave the loading icon as it was.
TEST_F(SendExtentionTest, LoginAndLogoutWithoutAConnectionAreDroppedWithALogLine) {
    testing_support::ScopedLogCapture log;
    loading().Show(TypeLoading::LoadingIcon);
    connection().SendLogin("Z", friendInfo());
    connection().SendLogout();
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 2);
    EXPECT_TRUE(spinnerShown());  // no overlay change
    EXPECT_EQ(confirmDialog(), nullptr);
}

// The pointers are compared to show that the second Init neither replaced nor rebuilt the client.
// A key that was never registered gives null.
TEST_F(SendExtentionTest, SecondInitUnderTheSameKeyKeepsTheFirstClient) {
    const engine::GameClientConfig config{.host = "127.0.0.1", .port = 1, .zone = "Z"};
    connection().Init(config, ServersManager::zoneActive);
    engine::GameClient* first = SmartFoxConnection::getConn(ServersManager::zoneActive);
    ASSERT_NE(first, nullptr);
    connection().Init(config, ServersManager::zoneActive);
    EXPECT_EQ(SmartFoxConnection::getConn(ServersManager::zoneActive), first);
    EXPECT_EQ(SmartFoxConnection::getConn("never registered"), nullptr);
}

TEST_F(SendExtentionTest, AddingUnderATakenKeyIsAProgrammerError) {
    // Captures the assertion so that it can be counted instead of ending the test run.
    testing_support::ScopedAssertCapture asserts;
    SmartFoxConnection::addServerConn("K", std::make_shared<engine::GameClient>());
    engine::GameClient* first = SmartFoxConnection::getConn("K");
    SmartFoxConnection::addServerConn("K", std::make_shared<engine::GameClient>());
    EXPECT_EQ(asserts.count(), 1);
    // The second client is turned away and the first stays registered, so pointers already handed
    // out for the key remain valid.
    EXPECT_EQ(SmartFoxConnection::getConn("K"), first);
}

}  // namespace
