// The platform's own HTTP and game-server clients against the server, the way the game uses
// them: login API, content mirror, stored battle, then the socket session.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "DevServerFixture.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/GameClient.h"
#include "platform/net/Http.h"
#include "platform/net/UriEscape.h"

namespace {

using namespace devserver_test;

constexpr const char* kScenario = R"({
    "zone": "Z",
    "loginApi": {"loginKey": "key-3"},
    "player": {"uId:long": 42, "dName": "Ann", "sid": 2},
    "contentDir": "mirror",
    "battleDir": "battles",
    "replies": [
        {"extension": "bag", "cmdid": 20027, "reply": {"ec:short": 0, "point": 30, "max": 60}},
        {"extension": "fighting", "cmdid": 23001, "reply": {"ec:short": 0, "turn": 1},
         "pushes": [{"extension": "fighting", "params": {"cmdid": 23005}}]}
    ]
})";

// Polls until done() holds; false when it still does not after a generous bound, so a lost
// message fails the test instead of hanging it.
template <class Done>
bool pumpUntil(engine::GameClient* client, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        engine::Http::pump();
        if (client) {
            client->poll();
            client->processEvents();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

engine::HttpResponse fetch(engine::HttpRequest request) {
    EXPECT_TRUE(pumpUntil(nullptr, [&] { return request.isDone(); }));
    return request.response();
}

class ClientJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("devserver-journey-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "mirror");
        std::filesystem::create_directories(root / "battles");
        std::ofstream(root / "mirror/Puzzle.zip", std::ios::binary) << std::string(5000, 'z');
        std::ofstream(root / "battles/r7") << R"({"moves":[]})";
        server = startServer(kScenario, root);
        ASSERT_TRUE(server);
        for (const auto type :
             {engine::GameEventType::Connection, engine::GameEventType::ConnectionLost,
              engine::GameEventType::ExtensionResponse, engine::GameEventType::PingPong,
              engine::GameEventType::Login, engine::GameEventType::LoginError,
              engine::GameEventType::RoomJoin, engine::GameEventType::UserExitRoom}) {
            client.addEventListener(
                type, [this](const engine::GameEvent& event) { events.push_back(event); });
        }
    }

    void TearDown() override { std::filesystem::remove_all(root); }

    const engine::GameEvent* waitFor(engine::GameEventType type) {
        const std::size_t from = seen;
        const engine::GameEvent* found = nullptr;
        pumpUntil(&client, [&] {
            for (std::size_t i = from; i < events.size(); ++i) {
                if (events[i].type == type) {
                    seen = i + 1;
                    found = &events[i];
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    std::filesystem::path root;
    std::unique_ptr<devserver::DevServer> server;
    engine::GameClient client;
    std::vector<engine::GameEvent> events;
    std::size_t seen = 0;
};

TEST_F(ClientJourneyTest, HttpSideServesLoginMirrorAndBattle) {
    namespace crypto = engine::crypto;
    const std::string payload =
        engine::uriEscapeDataString(crypto::base64Encode(crypto::aes128EcbEncrypt(
            crypto::bytesOf(R"({"tk":"old-token","type":0})"), crypto::bytesOf(devCipherKey()))));
    const auto login = fetch(
        engine::Http::get(server->httpBase() + "/sdk/public?cmd=get_login_info&data=" + payload));
    ASSERT_TRUE(login.ok()) << login.error;
    const auto answer =
        engine::ParamObject::fromJson(std::string(login.body.begin(), login.body.end()));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->getInt("port"), server->port());
    EXPECT_EQ(answer->getText("login_key"), "key-3");
    ASSERT_EQ(server->loginApiCalls().size(), 1u);
    EXPECT_EQ(server->loginApiCalls()[0].credential, "old-token");

    const auto head = fetch(engine::Http::head(
        server->httpBase() + "/Puzzle.zip",
        {{"Cache-Control", "max-age=0, no-cache, no-store"}, {"Pragma", "no-cache"}}));
    ASSERT_TRUE(head.ok()) << head.error;
    EXPECT_EQ(head.header("Content-Length"), std::optional<std::string_view>("5000"));

    const auto battle =
        fetch(engine::Http::get(server->httpBase() + "/battledata/battledata?cmd=getData&id=r7"));
    ASSERT_TRUE(battle.ok()) << battle.error;
    const auto record =
        engine::ParamObject::fromJson(std::string(battle.body.begin(), battle.body.end()));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->getText("data"), R"({"moves":[]})");
    EXPECT_EQ(record->getText("battleID"), "r7");
}

TEST_F(ClientJourneyTest, SocketSessionFromLoginToDisconnect) {
    client.connect({.host = "127.0.0.1", .port = server->port(), .zone = "Z"});
    const auto* connected = waitFor(engine::GameEventType::Connection);
    ASSERT_TRUE(connected);
    ASSERT_TRUE(connected->success);

    engine::ParamObject login;
    login.putInt("cmdid", 1002);
    login.putText("tk", "key-3");
    login.putInt("lt", 1);
    login.putText("did", "device-1");
    login.putInt("os", 0);
    login.putByte("action", 0);
    ASSERT_TRUE(client.sendLogin("", "", "Z", login));
    const auto* loggedIn = waitFor(engine::GameEventType::Login);
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(loggedIn->data.getLong("uId"), 42);
    EXPECT_EQ(loggedIn->data.getText("tk"), "key-3");
    ASSERT_TRUE(client.mySelf());
    EXPECT_EQ(client.mySelf()->name, "Ann");

    engine::ParamObject energy;
    energy.putInt("cmdid", 20027);
    ASSERT_TRUE(client.sendExtension("bag", energy));
    const auto* reply = waitFor(engine::GameEventType::ExtensionResponse);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->cmd, "bag");
    EXPECT_EQ(reply->params.getInt("cmdid"), 20027);
    EXPECT_EQ(reply->params.getInt("point"), 30);

    ASSERT_TRUE(server->joinRoom(
        {.id = 9, .name = "b9", .group = "battle", .variablesJson = R"({"type": 1})"}));
    const auto* joined = waitFor(engine::GameEventType::RoomJoin);
    ASSERT_TRUE(joined && joined->room);
    EXPECT_EQ(joined->room->variables.getInt("type"), 1);
    ASSERT_TRUE(client.lastJoinedRoom());

    engine::ParamObject turn;
    turn.putInt("cmdid", 23001);
    ASSERT_TRUE(client.sendExtension("fighting", turn, client.lastJoinedRoom()));
    const auto received = server->waitForRequest("fighting", 23001);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->roomId, 9);
    const auto* turnReply = waitFor(engine::GameEventType::ExtensionResponse);
    ASSERT_TRUE(turnReply);
    EXPECT_EQ(turnReply->params.getInt("turn"), 1);
    const auto* turnPush = waitFor(engine::GameEventType::ExtensionResponse);
    ASSERT_TRUE(turnPush);
    EXPECT_EQ(turnPush->params.getInt("cmdid"), 23005);

    server->leaveRoom(9);
    const auto* left = waitFor(engine::GameEventType::UserExitRoom);
    ASSERT_TRUE(left && left->user);
    EXPECT_TRUE(left->user->isItMe);

    client.enableLagMonitor(true, {.intervalMs = 10, .averageWindow = 3});
    const auto* lag = waitFor(engine::GameEventType::PingPong);
    ASSERT_TRUE(lag);
    EXPECT_GE(lag->lagValue, 0);

    server->disconnectAll("idle");
    const auto* lost = waitFor(engine::GameEventType::ConnectionLost);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->reason, "idle");
}

TEST_F(ClientJourneyTest, LoginWithAnotherTokenIsALoginError) {
    client.connect({.host = "127.0.0.1", .port = server->port(), .zone = "Z"});
    ASSERT_TRUE(waitFor(engine::GameEventType::Connection));
    engine::ParamObject login;
    login.putInt("cmdid", 1002);
    login.putText("tk", "guess");
    ASSERT_TRUE(client.sendLogin("", "", "Z", login));
    const auto* refused = waitFor(engine::GameEventType::LoginError);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->errorCode, static_cast<std::int16_t>(3));
    EXPECT_FALSE(client.mySelf());
}

}  // namespace
