// The server's socket side, driven by a bare frame-protocol client.
#include <gtest/gtest.h>

#include "DevServerFixture.h"
#include "WireTestClient.h"
#include "devserver/GameSocketServer.h"

namespace {

using namespace devserver_test;

// A colon suffix in a key names the value's wire kind and is not part of the key: "uId:long" is
// read back with getLong("uId"). A "reply" entry gives the same answer to each request, while a
// "sequence" gives its steps in order. Each step after the first has a different receipt or turn,
// so a test can tell from the reply which step the server took. The player's "tk" differs from the
// login key on purpose, to show which of the two reaches the client.
constexpr const char* kScenario = R"({
    "zone": "Z",
    "loginApi": {"loginKey": "key-1"},
    "player": {"uId:long": 42, "dName": "Ann", "level": 3, "tk": "stale-token"},
    "replies": [
        {"extension": "friend", "cmdid": 61015, "reply": {"ec:short": 0, "uid:long": 7}},
        {"extension": "iap_store", "cmdid": 30001, "sequence": [
            {"reply": {"ec:short": 0, "receipt": 1},
             "pushes": [{"extension": "bag", "params": {"cmdid": 1011, "diamond:long": 100}}]},
            {"reply": {"ec:short": 0, "receipt": 2},
             "pushes": [{"extension": "bag", "params": {"cmdid": 1011, "diamond:long": 200}}]}
        ]},
        {"extension": "fighting", "cmdid": 23001, "sequence": [
            {"reply": {"turn": 1},
             "rooms": [{"id": 9, "name": "b9", "group": "battle", "variables": {"type": 1}}],
             "pushes": [{"extension": "fighting", "params": {"cmdid": 23005, "end": false}}]},
            {"reply": {"turn": 2}}
        ]}
    ]
})";

// GoogleTest builds a new fixture object for each test, so each test gets its own server.
// Sequences begin at their first step and the login and request records begin empty, which the
// exact counts below depend on.
class GameSocketServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = startServer(kScenario);
        // A fatal failure in SetUp keeps the test body from running, so the bodies use server
        // without checking it.
        ASSERT_TRUE(server);
    }

    // A client that has logged in with the scenario's key.
    std::unique_ptr<WireTestClient> loggedInClient() {
        auto client = std::make_unique<WireTestClient>(server->port());
        EXPECT_TRUE(client->connected());
        const auto answer = client->login("Z", "key-1");
        // These are EXPECT checks because ASSERT macros can't be used in a function that returns a
        // value. The optional is tested first, so a missing answer fails the check instead of
        // being dereferenced.
        EXPECT_TRUE(answer && std::holds_alternative<wire::LoginOk>(*answer));
        return client;
    }

    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(GameSocketServerTest, LoginAnswersThePlayerRecordAndEchoesTheAction) {
    // Each pass opens its own connection with another action byte, so the server ends up with two
    // recorded logins, the second with action 1.
    for (const std::uint8_t action : {std::uint8_t{0}, std::uint8_t{1}}) {
        WireTestClient client(server->port());
        const auto answer = client.login("Z", "key-1", action);
        ASSERT_TRUE(answer && std::holds_alternative<wire::LoginOk>(*answer));
        const auto& ok = std::get<wire::LoginOk>(*answer);
        EXPECT_EQ(ok.zone, "Z");
        EXPECT_EQ(ok.userName, "Ann");
        const auto data = objectOf(ok.data);
        EXPECT_EQ(data.getLong("uId"), 42);
        EXPECT_EQ(data.getInt("level"), 3);
        EXPECT_EQ(data.getByte("action"), action);
        // The record in the scenario holds "stale-token", but the client gets the key it logged in
        // with: the login replaces "tk" before it answers.
        EXPECT_EQ(data.getText("tk"), "key-1");
    }
    const auto logins = server->logins();
    // The size check is fatal because the lines after it index logins[1].
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_TRUE(logins[1].accepted);
    EXPECT_EQ(logins[1].params.getByte("action"), 1);
}

TEST_F(GameSocketServerTest, LoginIsRefusedForAWrongTokenZoneOrBody) {
    struct Case {
        const char* zone;
        std::optional<std::string> token;  // nullopt: a body that does not decode
        devserver::LoginRefusal expected;
    };
    // The token is wrong in the first two cases and right in the third, where only the zone is
    // unknown, so each refusal has a single cause.
    const Case cases[] = {
        {"Z", "stolen-key", devserver::LoginRefusal::BadToken},
        {"Z", "", devserver::LoginRefusal::BadToken},
        {"Other", "key-1", devserver::LoginRefusal::UnknownZone},
        {"Z", std::nullopt, devserver::LoginRefusal::MalformedRequest},
    };
    for (const Case& c : cases) {
        WireTestClient client(server->port());
        std::optional<wire::Message> answer;
        if (c.token) {
            answer = client.login(c.zone, *c.token);
        } else {
            // The request frame itself is well formed and names a valid zone. Only the bytes in
            // its parameter body fail to decode, so the server answers with a LoginError and the
            // connection stays open.
            client.send(wire::LoginRequest{"", "", c.zone, wire::Bytes{0xFF, 0x00, 0x13}});
            answer = client.receive();
        }
        ASSERT_TRUE(answer && std::holds_alternative<wire::LoginError>(*answer)) << c.zone;
        // The refusal's enum value is itself the error code on the wire, so renumbering
        // LoginRefusal changes what clients receive.
        EXPECT_EQ(std::get<wire::LoginError>(*answer).errorCode,
                  static_cast<std::int16_t>(c.expected));
        // A refused client is not logged in: its requests go unanswered, and the next answer
        // it gets is the pong.
        client.sendExtension("friend", command(61015));
        client.send(wire::PingRequest{5});
        EXPECT_TRUE(client.receiveAs<wire::Pong>());
    }
    // Refused logins are recorded too, with accepted set to false. The extension requests sent
    // after them leave no record.
    for (const auto& login : server->logins()) EXPECT_FALSE(login.accepted);
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(GameSocketServerTest, ReplyCarriesTheCmdidAndRoomAndTheRequestIsRecorded) {
    auto client = loggedInClient();
    auto params = command(61015);
    params.putLong("uid", 7);
    // The 12 is a room id. The reply has to carry it back, and the recorded request has to keep
    // it.
    client->sendExtension("friend", params, 12);

    const auto reply = client->receiveAs<wire::ExtensionResponse>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->cmd, "friend");
    EXPECT_EQ(reply->roomId, 12);
    const auto replyParams = objectOf(reply->params);
    // The scripted reply has only "ec" and "uid". The server adds the cmdid of the request it
    // answers.
    EXPECT_EQ(replyParams.getInt("cmdid"), 61015);
    EXPECT_EQ(replyParams.getShort("ec"), 0);
    EXPECT_EQ(replyParams.getLong("uid"), 7);

    const auto received = server->waitForRequest("friend", 61015);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->roomId, 12);
    // The whole object is compared, so a parameter that was lost, added or changed in kind on the
    // way would show.
    EXPECT_EQ(received->params, params);
}

TEST_F(GameSocketServerTest, SequenceAdvancesPerRequestAndRepeatsItsLastStep) {
    auto client = loggedInClient();
    client->sendExtension("fighting", command(23001));

    // Step 1: the reply, then the room join, then the push.
    const auto first = client->receiveAs<wire::ExtensionResponse>();
    ASSERT_TRUE(first);
    EXPECT_EQ(objectOf(first->params).getInt("turn"), 1);
    const auto room = client->receiveAs<wire::RoomJoin>();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->roomId, 9);
    EXPECT_EQ(room->groupId, "battle");
    EXPECT_EQ(objectOf(room->variables).getInt("type"), 1);
    const auto push = client->receiveAs<wire::ExtensionResponse>();
    ASSERT_TRUE(push);
    EXPECT_EQ(objectOf(push->params).getInt("cmdid"), 23005);
    // The scripted push names no room, so it arrives with kNoRoom.
    EXPECT_EQ(push->roomId, wire::kNoRoom);

    // The script has two steps. Request 2 takes the second, and request 3 finds no third one and
    // gets the second again, so both answer turn 2.
    for (int request = 2; request <= 3; ++request) {
        client->sendExtension("fighting", command(23001));
        const auto later = client->receiveAs<wire::ExtensionResponse>();
        ASSERT_TRUE(later) << request;
        EXPECT_EQ(objectOf(later->params).getInt("turn"), 2) << request;
    }
    // Replacing the script restarts it.
    ASSERT_TRUE(server->setReply("fighting", 23001, R"({"turn": 7})"));
    client->sendExtension("fighting", command(23001));
    const auto replaced = client->receiveAs<wire::ExtensionResponse>();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(objectOf(replaced->params).getInt("turn"), 7);
}

TEST_F(GameSocketServerTest, APurchaseIsCreditedOncePerTransactionIdAcrossConnections) {
    const auto buy = [](const char* transaction) {
        engine::ParamObject params = command(30001);
        params.putLongText("transactionID", transaction);
        return params;
    };
    // A credit of 0 means that no push is expected, so the lambda returns after the reply. It
    // returns void, which lets it use ASSERT; a failure there leaves only the lambda and the test
    // goes on.
    const auto answer = [](WireTestClient& client, int receipt, std::int64_t credit) {
        const auto reply = client.receiveAs<wire::ExtensionResponse>();
        ASSERT_TRUE(reply);
        EXPECT_EQ(objectOf(reply->params).getInt("receipt"), receipt);
        if (credit == 0) return;
        const auto push = client.receiveAs<wire::ExtensionResponse>();
        ASSERT_TRUE(push);
        EXPECT_EQ(push->cmd, "bag");
        EXPECT_EQ(objectOf(push->params).getLong("diamond"), credit);
    };
    {
        // The block destroys this client before the next one logs in, so the resend comes over a
        // new connection and the server has to remember the transaction beyond the first one.
        auto client = loggedInClient();
        client->sendExtension("iap_store", buy("GPA.1"));
        answer(*client, 1, 100);
    }
    // The answer was lost with the connection: the client sends the purchase again.
    auto client = loggedInClient();
    client->sendExtension("iap_store", buy("GPA.1"));
    // The repeated GPA.1 gets receipt 1 again and no push: the sequence did not move on, and the
    // 100 diamonds are not paid twice. The new id GPA.2 then takes the second step, with receipt 2
    // and 200 diamonds.
    answer(*client, 1, 0);
    client->sendExtension("iap_store", buy("GPA.2"));
    answer(*client, 2, 200);
    // Nothing but the two credits came: a ping's answer is the next message.
    client->send(wire::PingRequest{5});
    const auto pong = client->receiveAs<wire::Pong>();
    ASSERT_TRUE(pong) << "a push came before the pong";
    // The pong repeats the ping's number, which ties it to this ping.
    EXPECT_EQ(pong->sequence, 5u);
}

TEST_F(GameSocketServerTest, UnscriptedAndMalformedRequestsGetNoReply) {
    auto client = loggedInClient();
    client->sendExtension("zone", command(4005));  // the keep-alive: nothing scripted
    engine::ParamObject noCmdid;
    // The digits are right but the value is text where the server expects an int, so the request
    // matches no script, not even the one for friend 61015.
    noCmdid.putText("cmdid", "61015");  // a cmdid of the wrong kind
    client->sendExtension("friend", noCmdid);
    client->send(wire::PingRequest{77});
    const auto pong = client->receiveAs<wire::Pong>();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->sequence, 77u);
    EXPECT_TRUE(server->waitForRequest("zone", 4005));
    // Only the zone request counts: a request without a script is still recorded, one without a
    // usable cmdid is not. The ping went out after both, so the pong shows that the server got
    // past them before the count is taken.
    EXPECT_EQ(server->requests().size(), 1u);
}

TEST_F(GameSocketServerTest, PushesRoomsAndDisconnectsReachLoggedInClients) {
    auto client = loggedInClient();
    WireTestClient stranger(server->port());  // connected, never logged in

    // All four actions are started before the client reads anything. The reads below then expect
    // the messages in the order of these calls, with the disconnect last.
    ASSERT_TRUE(server->push("bag", R"({"cmdid": 1011, "gold:long": 5})"));
    ASSERT_TRUE(server->joinRoom({.id = 3,
                                  .name = "world",
                                  .group = "chat",
                                  .variablesJson = R"({"type": 2, "name": "world"})"}));
    server->leaveRoom(3);
    server->disconnectAll("kick");

    const auto push = client->receiveAs<wire::ExtensionResponse>();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->cmd, "bag");
    EXPECT_EQ(objectOf(push->params).getLong("gold"), 5);
    const auto room = client->receiveAs<wire::RoomJoin>();
    ASSERT_TRUE(room);
    EXPECT_EQ(objectOf(room->variables).getText("name"), "world");
    const auto exit = client->receiveAs<wire::UserExitRoom>();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->roomId, 3);
    // leaveRoom takes only the room's id. The user name in the message comes from the logged-in
    // player's record.
    EXPECT_EQ(exit->userName, "Ann");
    const auto disconnect = client->receiveAs<wire::Disconnect>();
    ASSERT_TRUE(disconnect);
    EXPECT_EQ(disconnect->reason, "kick");
    EXPECT_TRUE(client->closedByServer());

    stranger.send(wire::PingRequest{1});
    EXPECT_TRUE(stranger.receiveAs<wire::Pong>());  // nothing was sent to it before the pong
}

TEST_F(GameSocketServerTest, BadTextsAreRefusedBeforeTheyReachTheScript) {
    EXPECT_FALSE(server->setReply("friend", 61015, "{not json"));
    // The JSON is valid here, but "nokind" is no known value kind, so the push is refused as a
    // whole.
    EXPECT_FALSE(server->push("bag", R"({"n:nokind": 1})"));
    // An array parses as JSON too, but a player record has to be an object.
    EXPECT_FALSE(server->setPlayer("[]"));
    // The old script still answers.
    auto client = loggedInClient();
    client->sendExtension("friend", command(61015));
    const auto reply = client->receiveAs<wire::ExtensionResponse>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(objectOf(reply->params).getLong("uid"), 7);
}

TEST_F(GameSocketServerTest, ProtocolViolationsCloseWithAReason) {
    struct Case {
        const char* name;
        wire::Bytes bytes;
        const char* reason;
    };
    wire::Bytes serverMessage;
    // HelloAck is encoded properly, so it passes the frame check and is refused only because a
    // server sends it and a client does not.
    wire::encode(wire::HelloAck{}, serverMessage);
    const Case cases[] = {
        {"bad magic", {0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00}, "malformed frame"},
        {"a server message", serverMessage, "unexpected message"},
    };
    for (const Case& c : cases) {
        WireTestClient client(server->port());
        // The raw send leaves out the client's own encoder, which could not produce the bad magic.
        client.sendRaw(c.bytes);
        const auto disconnect = client.receiveAs<wire::Disconnect>();
        ASSERT_TRUE(disconnect) << c.name;
        // The check looks for a part of the reason, so the server may add details to the text.
        EXPECT_NE(disconnect->reason.find(c.reason), std::string::npos) << c.name;
        EXPECT_TRUE(client.closedByServer()) << c.name;
    }
    // The server goes on serving others.
    auto client = loggedInClient();
    client->send(wire::PingRequest{2});
    EXPECT_TRUE(client->receiveAs<wire::Pong>());
}

TEST_F(GameSocketServerTest, LogoutEndsTheSession) {
    auto client = loggedInClient();
    client->send(wire::LogoutRequest{});
    // Logging out ends the login but not the connection. The ping below is still answered, while
    // the friend request, which has a script, gets no reply and is not recorded.
    EXPECT_TRUE(client->receiveAs<wire::LogoutOk>());
    client->sendExtension("friend", command(61015));
    client->send(wire::PingRequest{3});
    EXPECT_TRUE(client->receiveAs<wire::Pong>());
    EXPECT_TRUE(server->requests().empty());
}

}  // namespace
