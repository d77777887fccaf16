#include "devserver/ChatRelay.h"

#include <gtest/gtest.h>

#include "DevServerFixture.h"
#include "WireTestClient.h"
#include "platform/net/ParamArray.h"

namespace {

using devserver::ChatRelay;
using namespace devserver_test;

ChatRelay::Author author(std::int64_t id, const char* name) {
    return {.id = id, .name = name, .avatar = "7", .level = 12, .frame = 2};
}

engine::ParamObject sent(std::int64_t to, std::int32_t kind, const char* text) {
    engine::ParamObject request;
    request.putInt("cmdid", 31004);
    request.putLong("uid", to);
    request.putInt("type", kind);
    request.putText("mess", text);
    return request;
}

TEST(ChatRelay, PublicMessagesGoToEveryoneAndPrivateOnesToTheTwoParties) {
    ChatRelay relay;
    const auto global = relay.relay(author(1, "A"), sent(0, 0, "hello"), 50);
    ASSERT_TRUE(global);
    EXPECT_TRUE(global->toEveryone);
    EXPECT_EQ(global->push.getInt("cmdid"), 31003);
    EXPECT_EQ(global->push.getLong("sender"), 1);
    EXPECT_EQ(global->push.getText("name"), "A");
    EXPECT_EQ(global->push.getText("aid"), "7");
    EXPECT_EQ(global->push.getInt("level"), 12);
    EXPECT_EQ(global->push.getInt("time"), 50);

    const auto whisper = relay.relay(author(1, "A"), sent(2, 3, "psst"), 51);
    ASSERT_TRUE(whisper);
    EXPECT_FALSE(whisper->toEveryone);
    EXPECT_EQ(whisper->sender, 1);
    EXPECT_EQ(whisper->receiver, 2);

    engine::ParamObject bad;
    bad.putInt("type", 0);
    EXPECT_FALSE(relay.relay(author(1, "A"), bad, 52));
    EXPECT_FALSE(relay.relay(author(1, "A"), sent(0, 9, "x"), 52));
}

TEST(ChatRelay, ALoadGivesTheRelayedMessagesNewestFirstAndOnlyTheLoadersConversations) {
    ChatRelay relay;
    relay.relay(author(1, "A"), sent(0, 0, "first"), 1);
    relay.relay(author(2, "B"), sent(0, 0, "second"), 2);
    relay.relay(author(1, "A"), sent(2, 3, "psst"), 3);
    const engine::ParamObject forB = relay.load(2);
    const engine::ParamArray& list = forB.getArray("list");
    ASSERT_EQ(list.size(), 3u) << "global, channel and B's conversation; no alliance yet";
    const engine::ParamObject& globalChat = list.getObject(0);
    EXPECT_EQ(globalChat.getInt("type"), 0);
    EXPECT_EQ(globalChat.getArray("mess").getObject(0).getText("mess"), "second");
    EXPECT_EQ(list.getObject(1).getArray("mess").size(), 0u);
    const engine::ParamObject& conversation = list.getObject(2);
    EXPECT_EQ(conversation.getInt("type"), 3);
    EXPECT_EQ(conversation.getLong("receiver"), 1) << "filed under the partner";
    EXPECT_EQ(conversation.getText("name"), "A");
    EXPECT_EQ(relay.load(3).getArray("list").size(), 2u) << "a third player has no conversation";
}

// The scenario's messages are in the rooms before anyone writes, and stay under what is relayed.
TEST(ChatRelay, TheScenariosMessagesWaitInTheRoomsAndTheRelayAddsToThem) {
    auto server = startServer(R"({
        "zone": "Z", "loginApi": {"loginKey": "key-1"},
        "player": {"uId:long": 100001, "dName": "Dev"},
        "chat": [
            {"from": {"uId:long": 200001, "dName": "Ann", "aid": "3", "level": 20},
             "type": 0, "mess": "anyone for the tower?", "ago": 600},
            {"from": {"uId:long": 200002, "dName": "Bo"}, "type": 0, "mess": "me", "ago": 300},
            {"from": {"uId:long": 200002, "dName": "Bo"}, "type": 3, "to": 100001,
             "mess": "welcome!", "ago": 60}
        ]
    })");
    ASSERT_TRUE(server);
    WireTestClient client(server->port());
    ASSERT_TRUE(client.login("Z", "key-1"));
    engine::ParamObject hello = command(31004);
    hello.putLong("uid", 0);
    hello.putInt("type", 0);
    hello.putText("mess", "hi all");
    client.sendExtension("chat", hello);
    ASSERT_TRUE(client.receiveAs<wire::ExtensionResponse>()) << "the relayed push";
    client.sendExtension("chat", command(31000));
    const auto loaded = client.receiveAs<wire::ExtensionResponse>();
    ASSERT_TRUE(loaded);
    const engine::ParamObject reply = objectOf(loaded->params);
    const engine::ParamArray& rooms = reply.getArray("list");

    const engine::ParamArray& global = rooms.getObject(0).getArray("mess");
    ASSERT_EQ(global.size(), 3u);
    EXPECT_EQ(global.getObject(0).getText("mess"), "hi all") << "newest first";
    EXPECT_EQ(global.getObject(1).getText("name"), "Bo");
    EXPECT_EQ(global.getObject(2).getText("mess"), "anyone for the tower?");
    EXPECT_EQ(global.getObject(2).getText("aid"), "3");
    EXPECT_EQ(global.getObject(2).getInt("level"), 20);
    EXPECT_LT(global.getObject(2).getInt("time"), global.getObject(1).getInt("time"));
    const engine::ParamObject* whisper = nullptr;
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms.getObject(i).getInt("type") == 3) whisper = &rooms.getObject(i);
    ASSERT_TRUE(whisper) << "the private message to the player";
    EXPECT_EQ(whisper->getLong("receiver"), 200002);
    EXPECT_EQ(whisper->getArray("mess").getObject(0).getText("mess"), "welcome!");

    std::string why;
    EXPECT_FALSE(devserver::parseScenario(R"({"chat": [{"type": 0}]})", {}, &why));
    EXPECT_NE(why.find("chat[0] has no mess"), std::string::npos) << why;
    EXPECT_FALSE(devserver::parseScenario(R"({"chat": [{"type": 5, "mess": "x"}]})", {}, &why));
    EXPECT_NE(why.find("chat[0].type is not 0 to 3"), std::string::npos) << why;
}

}  // namespace
