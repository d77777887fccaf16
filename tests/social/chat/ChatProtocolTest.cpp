#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/GameObject.h"
#include "platform/net/GameClient.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "social/chat/ChatHandle.h"
#include "social/chat/ChatSendUtil.h"
#include "support/EngineHarness.h"
#include "support/game/ServerDoors.h"

namespace {

constexpr std::int64_t kMe = 100;
constexpr std::int64_t kOther = 200;

engine::ParamObject params(const std::string& annotatedJson) {
    std::string error;
    auto made = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(made) << error;
    return made.value_or(engine::ParamObject());
}

struct Sent {
    std::int32_t cmdid;
    int room;  // -1 for none
    engine::ParamObject params;
};

class ChatProtocolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->m_User.uId = kMe;
        previous = testing_support::replaceRoomDoor([this](const std::string& extension,
                                                           const engine::ParamObject& sent,
                                                           const engine::GameRoom* room) {
            EXPECT_EQ(extension, "chat");
            requests.push_back({sent.getInt(CmdDefine::CMDID), room ? room->id : -1, sent});
        });
    }
    void TearDown() override {
        testing_support::replaceRoomDoor(std::move(previous));
        ChatHandle::screens = {};
    }

    void joinChatRoom(std::int32_t kind, std::int32_t roomId) {
        M_Room room;
        room.m_isInRoom = true;
        engine::GameRoom joined;
        joined.id = roomId;
        joined.name = "chat" + std::to_string(kind);
        room.m_sfsRoom = std::move(joined);
        room.m_channelChat = kind;
        manager->chatRoomDict.insert_or_assign(kind, std::move(room));
    }

    GameManager* manager = nullptr;
    ServerRequests::RoomDoor previous;
    std::vector<Sent> requests;
};

TEST_F(ChatProtocolTest, RequestsGoToTheRoomsTheirCommandsAreAddressedTo) {
    ChatSendUtil::LoadChatScene(0);
    ChatSendUtil::SendMessage(kOther, 3, "lost");
    ASSERT_EQ(requests.size(), 1u) << "a send without a global room is not made";
    EXPECT_EQ(requests[0].room, -1) << "a load without a room for its kind goes to none";

    joinChatRoom(0, 10);
    joinChatRoom(1, 11);
    joinChatRoom(2, 12);
    requests.clear();
    ChatSendUtil::LoadChatScene(0);
    ChatSendUtil::LoadChatScene(1);
    for (std::int32_t kind = 0; kind <= 3; ++kind) ChatSendUtil::SendMessage(kOther, kind, "m");
    ChatSendUtil::LoadChatSceneGuild();
    ChatSendUtil::RequestRemovePrivateChat(kOther);
    ChatSendUtil::RequestLeveaSceneChat();
    const std::vector<std::pair<std::int32_t, int>> expected = {
        {31000, 10}, {31000, 11}, {31004, 10}, {31004, 10}, {31004, 10},
        {31004, 10}, {31002, 12}, {31007, -1}, {31001, 10}};
    ASSERT_EQ(requests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(requests[i].cmdid, expected[i].first) << i;
        EXPECT_EQ(requests[i].room, expected[i].second) << i;
    }
    EXPECT_EQ(requests[0].params.size(), requests[1].params.size()) << "the load carries no kind";
    const engine::ParamObject& send = requests[5].params;
    EXPECT_EQ(send.getLong("uid"), kOther);
    EXPECT_EQ(send.getInt("type"), 3);
    EXPECT_EQ(send.getText("mess"), "m");
    EXPECT_EQ(requests[7].params.getLong("uid"), kOther);
}

TEST_F(ChatProtocolTest, TheGuildLoadGoesToTheLastJoinedRoomWithoutAnAllianceRoom) {
    joinChatRoom(0, 10);
    ChatSendUtil::LoadChatSceneGuild();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].room, -1) << "no game client here, so no last joined room";
}

TEST_F(ChatProtocolTest, ALoadReversesMessagesFilesConversationsAndMarksOwnMessages) {
    PublicChats chats;
    PrivateChats conversations;
    int loads = 0;
    ChatHandle::screens.chatLoaded = [&](PublicChats&& publicChats, PrivateChats&& privateChats) {
        chats = std::move(publicChats);
        conversations = std::move(privateChats);
        ++loads;
    };
    ChatHandle::onMessage(params(R"({"cmdid": 31000, "ec:short": 0, "list": [
        {"type": 0, "mess": [
            {"uid:long": 100, "name": "Me", "mess": "first", "time": 1, "level": 3, "frame": 1, "aid": "a"},
            {"uid:long": 200, "name": "You", "mess": "second", "time": 2, "level": 4, "frame": 2, "aid": "b"}]},
        {"type": 1, "mess": []},
        {"type": 3, "receiver:long": 200, "name": "You", "aid": "b", "frame": 2, "level": 4,
         "mess": [{"uid:long": 200, "name": "You", "mess": "psst", "time": 5, "level": 4, "frame": 2, "aid": "b"}]}
    ]})"));
    ASSERT_EQ(loads, 1);
    ASSERT_EQ(chats.size(), 2u);
    const M_Chat& global = chats.at(0);
    EXPECT_EQ(global.name, "Global Chat");
    EXPECT_EQ(global.receiverId, 0);
    EXPECT_EQ(global.receiverName, "");
    ASSERT_EQ(global.lstMess.size(), 2u);
    EXPECT_EQ(global.lstMess[0].message, "second") << "the reply's order reversed";
    EXPECT_EQ(global.lstMess[0].receiver, kOther);
    EXPECT_EQ(global.lstMess[0].sender, 0);
    EXPECT_EQ(global.lstMess[1].sender, kMe) << "an own message has its sender set";
    EXPECT_EQ(global.lstMess[1].receiver, 0);
    EXPECT_TRUE(chats.at(1).lstMess.empty());
    ASSERT_EQ(conversations.size(), 1u);
    const M_Chat& conversation = conversations.at(kOther);
    EXPECT_EQ(conversation.name, "Private Chat");
    EXPECT_EQ(conversation.receiverName, "You");
    EXPECT_EQ(conversation.receiverLevel, 4);
    EXPECT_EQ(conversation.receiverFrame, 2);
    EXPECT_EQ(conversation.lstMess.at(0).message, "psst");
}

TEST_F(ChatProtocolTest, PushesFileUnderTheOtherPartyAndKindTwoAlsoReachesTheGuild) {
    std::vector<std::pair<M_MessageChat, std::int32_t>> chat;
    std::vector<M_MessageChat> guild;
    ChatHandle::screens.messagePushed = [&](const M_MessageChat& m, std::int32_t kind,
                                            std::int64_t sender) {
        EXPECT_EQ(sender, m.sender);
        chat.emplace_back(m, kind);
    };
    ChatHandle::screens.guildMessagePushed = [&](const M_MessageChat& m, std::int64_t) {
        guild.push_back(m);
    };
    const auto push = [](std::int64_t sender, std::int64_t receiver, int type) {
        return params(
            R"({"cmdid": 31003, "ec:short": 0, "sender:long": )" + std::to_string(sender) +
            R"(, "receiver:long": )" + std::to_string(receiver) + R"(, "type": )" +
            std::to_string(type) +
            R"(, "name": "N", "mess": "hi", "time": 9, "level": 1, "frame": 0, "aid": "x"})");
    };
    ChatHandle::onMessage(push(kMe, kOther, 3));
    ChatHandle::onMessage(push(kOther, kMe, 3));
    ChatHandle::onMessage(push(kOther, 0, 2));
    ASSERT_EQ(chat.size(), 3u);
    EXPECT_EQ(chat[0].first.uId, kOther) << "an own private message files under its receiver";
    EXPECT_EQ(chat[1].first.uId, kOther) << "the partner's under its sender";
    EXPECT_EQ(chat[2].second, 2);
    ASSERT_EQ(guild.size(), 1u) << "only kind 2 reaches the guild screen";
    EXPECT_EQ(guild[0].message, "hi");

    ChatHandle::screens = {};
    EXPECT_NO_THROW(ChatHandle::onMessage(push(kOther, kMe, 3))) << "no screen: built and dropped";
}

TEST_F(ChatProtocolTest, TheGuildLoadKeepsTheReplyOrderOfMessagesAndLogs) {
    std::vector<M_LogGuild> logs;
    std::vector<M_MessageChat> messages;
    ChatHandle::screens.guildChatLoaded = [&](std::vector<M_LogGuild>&& l,
                                              std::vector<M_MessageChat>&& m) {
        logs = std::move(l);
        messages = std::move(m);
    };
    ChatHandle::onMessage(params(R"({"cmdid": 31002, "ec:short": 0,
        "mess": [{"uid:long": 1, "name": "A", "mess": "one", "time": 3, "level": 1, "frame": 0, "aid": ""},
                 {"uid:long": 2, "name": "B", "mess": "two", "time": 1, "level": 1, "frame": 0, "aid": ""}],
        "logs": [{"id": "join", "time": 2, "param:textArray": ["A", "B"]},
                 {"id": "leave", "time": 4, "param:textArray": []}]})"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, "one");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].param, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(logs[1].param.empty());
}

TEST_F(ChatProtocolTest, ErrorCodesStopTheHandlersAndBadRepliesAreLogged) {
    int calls = 0;
    ChatHandle::screens.chatLoaded = [&](PublicChats&&, PrivateChats&&) { ++calls; };
    ChatHandle::screens.privateRemoved = [&](std::int64_t) { ++calls; };
    ChatHandle::onMessage(params(R"({"cmdid": 31000, "ec:short": 228, "list": []})"));
    ChatHandle::onMessage(params(R"({"cmdid": 31007, "ec:short": 1, "uid:long": 5})"));
    ChatHandle::onMessage(params(R"({"cmdid": 31007, "ec": "zero"})"));
    ChatHandle::onMessage(
        params(R"({"cmdid": 31000, "ec:short": 0, "list": [5, {"type": 0, "mess": []}]})"));
    EXPECT_EQ(calls, 1) << "only the good load arrives; the bad element is skipped";
    ChatHandle::onMessage(params(R"({"cmdid": 31007, "ec:short": 0, "uid:long": 5})"));
    EXPECT_EQ(calls, 2);
}

}  // namespace
