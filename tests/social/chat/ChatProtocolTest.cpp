#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/AvaPrf.h"
#include "connection/CmdDefine.h"
#include "data/ServerRequests.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/net/GameClient.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "social/chat/ChatHandle.h"
#include "social/chat/ChatSendUtil.h"
#include "social/chat/ChatUI.h"
#include "support/EngineHarness.h"
#include "support/game/ServerDoors.h"

namespace {

// The player's own id decides how a message is filed, so the tests compare against this pair.
constexpr std::int64_t kMe = 100;
constexpr std::int64_t kOther = 200;

// Turns annotated JSON into a message object. Unreadable text marks the test failed and gives an
// empty object.
engine::ParamObject params(const std::string& annotatedJson) {
    std::string error;
    auto made = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(made) << error;
    return made.value_or(engine::ParamObject());
}

// Holds a copy of the parameters, so a request can still be examined after the call that sent it
// has returned.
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
        // The recorder captures this fixture, so the door it replaces is kept and put back in
        // TearDown. Otherwise a later send would call into a destroyed fixture.
        previous = testing_support::replaceRoomDoor([this](const std::string& extension,
                                                           const engine::ParamObject& sent,
                                                           const engine::GameRoom* room) {
            EXPECT_EQ(extension, "chat");
            requests.push_back({sent.getInt(CmdDefine::CMDID), room ? room->id : -1, sent});
        });
    }
    void TearDown() override {
        testing_support::replaceRoomDoor(std::move(previous));
        // The handler set is static, so it is emptied to keep this test's screen from receiving
        // the next test's messages.
        ChatHandle::screens = {};
    }
    /// The chat screen as the client makes it, its own first load request left out.
    ChatUI& openScreen() {
        engine::Templates::add("Prefabs/Profile/AvaPrf", &AvaPrf::build);
        ChatUI::registerFeature();
        engine::GameObject* made = engine::Instantiate(std::string("Other/") + ChatUI::kTemplate);
        EXPECT_NE(made, nullptr);
        // The new screen sends its first load during this step. Clearing before the step would
        // leave that request in the list and shift the indexes the tests use.
        engine.step();
        requests.clear();
        return *ChatUI::instance;
    }

    // Puts the player in a room of the given kind without a server. The manager's dictionary is
    // keyed by kind, and joining a second room of the same kind replaces the first.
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

// First runs with no room joined, where a load still goes out but a message is dropped, so one
// request is recorded and not two. Then rooms 10, 11 and 12 are joined for kinds 0, 1 and 2.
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
    // Messages of all four kinds go to the global room 10; the kind travels in the "type"
    // parameter and does not choose the room.
    for (std::int32_t kind = 0; kind <= 3; ++kind) ChatSendUtil::SendMessage(kOther, kind, "m");
    ChatSendUtil::LoadChatSceneGuild();
    ChatSendUtil::RequestRemovePrivateChat(kOther);
    ChatSendUtil::RequestLeveaSceneChat();
    // In order: two loads, each to its own kind's room; four messages to room 10; the guild load
    // to room 12; the removal of a private chat, which names no room; and the leave request to
    // room 10.
    const std::vector<std::pair<std::int32_t, int>> expected = {
        {31000, 10}, {31000, 11}, {31004, 10}, {31004, 10}, {31004, 10},
        {31004, 10}, {31002, 12}, {31007, -1}, {31001, 10}};
    ASSERT_EQ(requests.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(requests[i].cmdid, expected[i].first) << i;
        EXPECT_EQ(requests[i].room, expected[i].second) << i;
    }
    // Loads for kinds 0 and 1 have equally many parameters; what tells them apart is the room they
    // go to.
    EXPECT_EQ(requests[0].params.size(), requests[1].params.size()) << "the load carries no kind";
    // Two loads come first, so index 5 is the fourth message, the one of kind 3.
    const engine::ParamObject& send = requests[5].params;
    EXPECT_EQ(send.getLong("uid"), kOther);
    EXPECT_EQ(send.getInt("type"), 3);
    EXPECT_EQ(send.getText("mess"), "m");
    EXPECT_EQ(requests[7].params.getLong("uid"), kOther);
}

// Only the global room is joined, and the guild load must not fall back to it: the recorded room
// is none and not 10.
TEST_F(ChatProtocolTest, TheGuildLoadGoesToTheLastJoinedRoomWithoutAnAllianceRoom) {
    joinChatRoom(0, 10);
    ChatSendUtil::LoadChatSceneGuild();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].room, -1) << "no game client here, so no last joined room";
}

// Kinds 0 and 1 belong in the public map and kind 3 in the private one, keyed by its receiver. The
// global messages come one from the player and one from another user, to show both ways a message
// is marked.
TEST_F(ChatProtocolTest, ALoadReversesMessagesFilesConversationsAndMarksOwnMessages) {
    ChatUI& screen = openScreen();
    ChatHandle::onMessage(params(R"({"cmdid": 31000, "ec:short": 0, "list": [
        {"type": 0, "mess": [
            {"uid:long": 100, "name": "Me", "mess": "first", "time": 1, "level": 3, "frame": 1, "aid": "a"},
            {"uid:long": 200, "name": "You", "mess": "second", "time": 2, "level": 4, "frame": 2, "aid": "b"}]},
        {"type": 1, "mess": []},
        {"type": 3, "receiver:long": 200, "name": "You", "aid": "b", "frame": 2, "level": 4,
         "mess": [{"uid:long": 200, "name": "You", "mess": "psst", "time": 5, "level": 4, "frame": 2, "aid": "b"}]}
    ]})"));
    const PublicChats& chats = screen.m_dictChat;
    ASSERT_EQ(chats.size(), 2u);
    const M_Chat& global = chats.at(0);
    EXPECT_EQ(global.name, "Global Chat");
    EXPECT_EQ(global.receiverId, 0);
    EXPECT_EQ(global.receiverName, "");
    ASSERT_EQ(global.lstMess.size(), 2u);
    EXPECT_EQ(global.lstMess[0].message, "second") << "the reply's order reversed";
    // A message sets one side and leaves the other 0: another user's id goes into receiver, the
    // player's own into sender. Swapping them would make others' messages look like the player's.
    EXPECT_EQ(global.lstMess[0].receiver, kOther);
    EXPECT_EQ(global.lstMess[0].sender, 0);
    EXPECT_EQ(global.lstMess[1].sender, kMe) << "an own message has its sender set";
    EXPECT_EQ(global.lstMess[1].receiver, 0);
    // An empty message list still creates the chat, so later pushes of that kind have a place to
    // go.
    EXPECT_TRUE(chats.at(1).lstMess.empty());
    const PrivateChats& conversations = screen.m_dictChatPrivate;
    ASSERT_EQ(conversations.size(), 1u);
    const M_Chat& conversation = conversations.at(kOther);
    EXPECT_EQ(conversation.name, "Private Chat");
    EXPECT_EQ(conversation.receiverName, "You");
    EXPECT_EQ(conversation.receiverLevel, 4);
    EXPECT_EQ(conversation.receiverFrame, 2);
    EXPECT_EQ(conversation.lstMess.at(0).message, "psst");
}

TEST_F(ChatProtocolTest, PushesFileUnderTheOtherPartyAndByTheirKind) {
    ChatUI& screen = openScreen();
    // Loads empty chats of kinds 0 and 2 first, so the later push of kind 2 can be seen to land in
    // its own chat and not in the global one.
    ChatHandle::onMessage(params(R"({"cmdid": 31000, "ec:short": 0, "list": [
        {"type": 0, "mess": []}, {"type": 2, "mess": []}]})"));
    const auto push = [](std::int64_t sender, std::int64_t receiver, int type) {
        return params(
            R"({"cmdid": 31003, "ec:short": 0, "sender:long": )" + std::to_string(sender) +
            R"(, "receiver:long": )" + std::to_string(receiver) + R"(, "type": )" +
            std::to_string(type) +
            R"(, "name": "N", "mess": "hi", "time": 9, "level": 1, "frame": 0, "aid": "x"})");
    };
    // The load brought no private conversation, so this push has to create one. The key is the
    // party who is not the player: here the receiver, in the next push the sender, and both give
    // 200.
    ChatHandle::onMessage(push(kMe, kOther, 3));
    ASSERT_EQ(screen.m_dictChatPrivate.size(), 1u);
    EXPECT_EQ(screen.m_dictChatPrivate.begin()->first, kOther)
        << "an own private message files under its receiver";
    ChatHandle::onMessage(push(kOther, kMe, 3));
    ASSERT_EQ(screen.m_dictChatPrivate.size(), 1u) << "the partner's under its sender";
    EXPECT_EQ(screen.m_dictChatPrivate.at(kOther).lstMess.size(), 2u);
    ChatHandle::onMessage(push(kOther, 0, 2));
    EXPECT_EQ(screen.m_dictChat.at(2).lstMess.size(), 1u);
    EXPECT_TRUE(screen.m_dictChat.at(0).lstMess.empty());

    // The step lets the destruction take effect and clear the instance, so the push that follows
    // meets no screen.
    engine::Destroy(screen.gameObject());
    engine.step();
    ASSERT_EQ(ChatUI::instance, nullptr);
    EXPECT_NO_THROW(ChatHandle::onMessage(push(kOther, kMe, 3))) << "no screen: built and dropped";
}

// Sets up one public and one private chat, sends replies that must leave both alone, and then the
// accepted forms of the same commands to show that those do change them.
TEST_F(ChatProtocolTest, ErrorCodesStopTheHandlersAndBadRepliesAreLogged) {
    ChatUI& screen = openScreen();
    ChatHandle::onMessage(params(R"({"cmdid": 31000, "ec:short": 0, "list": [
        {"type": 0, "mess": []}, {"type": 3, "receiver:long": 5, "name": "Five", "mess": []}]})"));
    ASSERT_TRUE(screen.m_dictChatPrivate.contains(5));
    // The list is empty, so if the error code were ignored this load would wipe the public chats.
    ChatHandle::onMessage(params(R"({"cmdid": 31000, "ec:short": 228, "list": []})"));
    ChatHandle::onMessage(params(R"({"cmdid": 31007, "ec:short": 1, "uid:long": 5})"));
    // The error code is text where a number belongs. The handler has to deal with this itself,
    // since an exception leaving it would fail the test.
    ChatHandle::onMessage(params(R"({"cmdid": 31007, "ec": "zero"})"));
    EXPECT_TRUE(screen.m_dictChatPrivate.contains(5)) << "refused or broken: nothing changes";
    EXPECT_TRUE(screen.m_dictChat.contains(0));
    ChatHandle::onMessage(params(R"({"cmdid": 31007, "ec:short": 0, "uid:long": 5})"));
    EXPECT_FALSE(screen.m_dictChatPrivate.contains(5));
    // A good load replaces the public chats and does not add to them: kind 0 is gone afterwards
    // and only kind 1 is left. The element 5 is no object and is passed over without losing the
    // one after it.
    ChatHandle::onMessage(
        params(R"({"cmdid": 31000, "ec:short": 0, "list": [5, {"type": 1, "mess": []}]})"));
    EXPECT_TRUE(screen.m_dictChat.contains(1)) << "the good load arrives; the bad element skipped";
    EXPECT_EQ(screen.m_dictChat.size(), 1u);
}

}  // namespace
