#include "devserver/ChatRelay.h"

#include <gtest/gtest.h>

namespace {

using devserver::ChatRelay;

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

}  // namespace
