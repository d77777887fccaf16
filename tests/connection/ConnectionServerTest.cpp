// The connection against the local game server in-process: connect, login hook, sending
// rule, reply dispatch, parked replies, keep-alive ping and a server-side drop.
#include <gtest/gtest.h>

#include <vector>

#include "ConnectionFixture.h"
#include "LocalServer.h"
#include "connection/CmdDefine.h"
#include "connection/ZoneSendUtil.h"
#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"
#include "platform/core/Time.h"

namespace {

using connection_test::ConnectionFixture;
using connection_test::MarkLoggedIn;
using connection_test::startLocalServer;

constexpr const char* kScenario = R"({
    "zone": "Z",
    "loginApi": {"loginKey": "key-1"},
    "player": {"uId:long": 42, "dName": "Ann", "sid": 2},
    "replies": [
        {"extension": "friend", "cmdid": 61015, "reply": {"ec:short": 0, "uid:long": 9}},
        {"extension": "bag", "cmdid": 20027, "reply": {"ec:short": 0, "point": 30}},
        {"extension": "hero", "cmdid": 16018, "reply": {"ec:short": 0, "type": "3"}}
    ]
})";

std::vector<engine::ParamObject> friendReplies;
std::vector<engine::ParamObject> bagReplies;

void onFriend(const engine::ParamObject& params) {
    friendReplies.push_back(params);
}
void onBag(const engine::ParamObject& params) {
    bagReplies.push_back(params);
}

// A screen that takes the battle-setup reply; the hero handler parks the reply while the
// screen does not exist, and the screen takes the parked one when it is enabled.
class SetupScreen : public engine::Behaviour {
public:
    static SetupScreen* instance;
    std::vector<std::string> shownTypes;

    static void onHero(const engine::ParamObject& params) {
        if (params.getInt(CmdDefine::CMDID) != CmdDefine::BTSU_LOAD_HERO) return;
        if (!instance) {
            PacketUtil::pushPacket(params);
            return;
        }
        const std::string type(params.getText("type"));
        PacketUtil::removePacket(CmdDefine::BTSU_LOAD_HERO);
        instance->shownTypes.push_back(type);
    }

protected:
    void OnEnable() override {
        instance = this;
        if (const auto* parked = PacketUtil::getPacket(CmdDefine::BTSU_LOAD_HERO)) {
            const engine::ParamObject reply = *parked;
            onHero(reply);
        }
    }
    void OnDisable() override { instance = nullptr; }
};
SetupScreen* SetupScreen::instance = nullptr;

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

class ConnectionServerTest : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        friendReplies.clear();
        bagReplies.clear();
        server = startLocalServer(kScenario);
        ASSERT_NE(server, nullptr);

        engine::PlayerPrefs::SetString("loginToken", "key-1");
        connection().handleLogin = std::make_unique<MarkLoggedIn>(connection());
        GameHandleExtension::registerHandler(ResponseHandler::FriendHandle, &onFriend);
        GameHandleExtension::registerHandler(ResponseHandler::BagHandle, &onBag);
        GameHandleExtension::registerHandler(ResponseHandler::HandleHeroInfo, &SetupScreen::onHero);
    }

    void TearDown() override {
        SmartFoxConnection::clearRegistries();
        server.reset();
        ConnectionFixture::TearDown();
    }

    /// Login hook that sends the login request, as the login builder will.
    void sendLoginsOnConnect() {
        ConnectionHooks::sendLoginRequest = [this](const std::string& token, std::int32_t lt,
                                                   std::int32_t action) {
            loginHookCalls.push_back({token, lt, action});
            engine::ParamObject params = command(CmdDefine::LOGIN);
            params.putText("tk", token);
            params.putInt("lt", lt);
            params.putInt("action", action);
            connection().SendLogin("Z", params);
        };
    }

    void connect() {
        ServersManager::GameConnect({.host = "127.0.0.1", .port = server->port(), .zone = "Z"});
    }

    bool loggedIn() const { return connection().isLoggedIn; }
    bool connectedAndLoggedIn() {
        sendLoginsOnConnect();
        connect();
        return frameUntil([this] { return loggedIn(); });
    }
    void frameUntilGameTime(float seconds) {
        while (engine::Time::time() < seconds) engine.step();
    }
    std::size_t requestsFor(const std::string& extension, std::int32_t cmdid) const {
        std::size_t count = 0;
        for (const auto& request : server->requests())
            count += request.extension == extension && request.cmdid == cmdid;
        return count;
    }

    struct LoginHookCall {
        std::string token;
        std::int32_t lt;
        std::int32_t action;
    };
    std::vector<LoginHookCall> loginHookCalls;
    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(ConnectionServerTest, ConnectionEventReachesTheLoginHookAndTheLoginIsAccepted) {
    ASSERT_TRUE(connectedAndLoggedIn());
    ASSERT_EQ(loginHookCalls.size(), 1u);
    EXPECT_EQ(loginHookCalls[0].token, "key-1");
    EXPECT_EQ(loginHookCalls[0].lt, 1);
    EXPECT_EQ(loginHookCalls[0].action, 0);
    EXPECT_TRUE(connectHandler().isConnected);
    const auto logins = server->logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins[0].accepted);
}

TEST_F(ConnectionServerTest, RepliesOfTwoRegisteredExtensionsReachTheirHandlers) {
    ASSERT_TRUE(connectedAndLoggedIn());
    connection().SendExtention("friend", command(CmdDefine::FRIEND_INFO));
    connection().SendExtention("bag", command(CmdDefine::GET_ENERGY_INFO));
    ASSERT_TRUE(frameUntil([] { return !friendReplies.empty() && !bagReplies.empty(); }));
    EXPECT_EQ(friendReplies[0].getLong("uid"), 9);
    EXPECT_EQ(friendReplies[0].getShort("ec"), 0);
    EXPECT_EQ(bagReplies[0].getInt("point"), 30);
    EXPECT_EQ(friendReplies.size(), 1u);
    EXPECT_EQ(bagReplies.size(), 1u);
}

TEST_F(ConnectionServerTest, RequestBeforeTheLoginSucceedsIsDroppedAndItsSpinnerHidden) {
    // The server accepts the login, but the client has not marked it yet: requests must not go.
    sendLoginsOnConnect();
    connection().handleLogin = std::make_unique<HandleLogin>(connection());
    connect();
    ASSERT_TRUE(frameUntil([this] {
        auto* client = SmartFoxConnection::getConn(ServersManager::zoneActive);
        return client && client->mySelf();
    }));

    loading().Show(TypeLoading::LoadingIcon);
    connection().SendExtention("friend", command(CmdDefine::FRIEND_INFO));
    EXPECT_FALSE(spinnerShown());
    EXPECT_EQ(confirmDialog(), nullptr);  // live build with network: nothing shown

    ZoneSendUtil::PingSendUtil();  // goes straight out, so it marks where the friend request would
                                   // be
    ASSERT_TRUE(server->waitForRequest("zone", CmdDefine::PING));
    EXPECT_EQ(requestsFor("friend", CmdDefine::FRIEND_INFO), 0u);
    engine.step();
    EXPECT_TRUE(friendReplies.empty());
}

TEST_F(ConnectionServerTest, ReplyForAScreenNotLoadedIsParkedAndTakenWhenItOpens) {
    ASSERT_TRUE(connectedAndLoggedIn());
    connection().SendExtention("hero", command(CmdDefine::BTSU_LOAD_HERO));
    ASSERT_TRUE(frameUntil([] { return PacketUtil::count() == 1; }));

    auto* screen = makeManager<SetupScreen>("BattleSetup");
    EXPECT_EQ(screen->shownTypes, std::vector<std::string>{"3"});
    EXPECT_EQ(PacketUtil::getPacket(CmdDefine::BTSU_LOAD_HERO), nullptr);

    connection().SendExtention("hero", command(CmdDefine::BTSU_LOAD_HERO));  // now shown at once
    ASSERT_TRUE(frameUntil([screen] { return screen->shownTypes.size() == 2; }));
    EXPECT_EQ(PacketUtil::count(), 0u);
}

TEST_F(ConnectionServerTest, KeepAlivePingGoesOutEveryFortySecondsOfGameTime) {
    ASSERT_TRUE(connectedAndLoggedIn());
    ASSERT_LT(engine::Time::time(), 39.0f);
    // Each marker request shows, by the order the server saw them, whether a ping went first.
    const auto pingsBeforeMarker = [this] {
        connection().SendExtention("bag", command(CmdDefine::GET_ENERGY_INFO));
        EXPECT_TRUE(server->waitForRequest("bag", CmdDefine::GET_ENERGY_INFO));
        return requestsFor("zone", CmdDefine::PING);
    };
    frameUntilGameTime(39.9f);
    EXPECT_EQ(pingsBeforeMarker(), 0u);
    frameUntilGameTime(40.1f);
    EXPECT_EQ(pingsBeforeMarker(), 1u);
    frameUntilGameTime(79.9f);
    EXPECT_EQ(pingsBeforeMarker(), 1u);
    frameUntilGameTime(80.1f);
    EXPECT_EQ(pingsBeforeMarker(), 2u);
}

TEST_F(ConnectionServerTest, PingWithoutAConnectionSendsNothing) {
    ZoneSendUtil::PingSendUtil();
    EXPECT_EQ(ZoneSendUtil::gameConn, nullptr);
    connect();  // connecting, not connected yet
    ZoneSendUtil::PingSendUtil();
    ASSERT_NE(ZoneSendUtil::gameConn, nullptr);
    EXPECT_FALSE(ZoneSendUtil::gameConn->isConnected());
}

TEST_F(ConnectionServerTest, ServerKickClearsTheConnectionAndOffersAReconnect) {
    ASSERT_TRUE(connectedAndLoggedIn());
    int reconnects = 0;
    ConnectionHooks::connectToServer = [&] { ++reconnects; };
    server->disconnectAll("kick");
    ASSERT_TRUE(frameUntil([this] { return !loggedIn(); }));
    engine.step();
    EXPECT_FALSE(SmartFoxConnection::isExistConnect(ServersManager::zoneActive));
    EXPECT_EQ(startSceneLoads, 1);
    ASSERT_NE(disconnectDialog(), nullptr);
    EXPECT_EQ(disconnectDialog()->textNoti, std::string(*terms.find("ERR_C2")));
    disconnectDialog()->OnTouchConfirm();
    EXPECT_EQ(reconnects, 1);

    // The next connection is a new client that logs in afresh.
    loginHookCalls.clear();
    connect();
    ASSERT_TRUE(frameUntil([this] { return loggedIn(); }));
    ASSERT_EQ(loginHookCalls.size(), 1u);
    EXPECT_EQ(loginHookCalls[0].action, 0);
}

}  // namespace
