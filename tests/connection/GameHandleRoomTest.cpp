#include <gtest/gtest.h>

#include "ConnectionFixture.h"

namespace {

using connection_test::ConnectionFixture;

engine::GameEvent joined(std::int32_t id, std::string group, std::int32_t type,
                         std::string name = {}) {
    engine::GameRoom room;
    room.id = id;
    room.name = "room" + std::to_string(id);
    room.groupId = std::move(group);
    room.variables.putInt("type", type);
    if (!name.empty()) room.variables.putText("name", name);
    engine::GameEvent event;
    event.type = engine::GameEventType::RoomJoin;
    event.room = std::move(room);
    return event;
}

engine::GameEvent userLeft(bool itIsMe) {
    engine::GameEvent event;
    event.type = engine::GameEventType::UserExitRoom;
    event.user = engine::GameUser{.id = 5, .name = "someone", .isItMe = itIsMe};
    return event;
}

class GameHandleRoomTest : public ConnectionFixture {};

TEST_F(GameHandleRoomTest, JoiningAChatChannelTwiceKeepsOneEntryForTheLaterRoom) {
    connection().OnRoomJoin(joined(10, "chat", 2, "General"));
    connection().OnRoomJoin(joined(11, "chat", 2, "General 2"));
    GameManager& manager = *GameManager::instance;
    ASSERT_EQ(manager.chatRoomDict.size(), 1u);
    const M_Room& channel = manager.chatRoomDict.at(2);
    EXPECT_TRUE(channel.m_isInRoom);
    ASSERT_TRUE(channel.m_sfsRoom);
    EXPECT_EQ(channel.m_sfsRoom->id, 11);
    EXPECT_EQ(channel.m_roomName, "General 2");
    EXPECT_EQ(manager.ChatRoomVO.m_channelChat, 2);
    EXPECT_FALSE(manager.RoomVO.m_isInRoom);
}

TEST_F(GameHandleRoomTest, AnyOtherGroupBecomesTheBattleRoomButAdventureIsIgnored) {
    GameManager& manager = *GameManager::instance;
    connection().OnRoomJoin(joined(20, "adventure", 1));
    EXPECT_FALSE(manager.RoomVO.m_isInRoom);

    connection().OnRoomJoin(joined(21, "pvp", 1));
    EXPECT_TRUE(manager.RoomVO.m_isInRoom);
    EXPECT_EQ(manager.RoomVO.m_roomType, 1);
    ASSERT_TRUE(manager.RoomVO.m_sfsRoom);
    EXPECT_EQ(manager.RoomVO.m_sfsRoom->id, 21);
    EXPECT_TRUE(manager.chatRoomDict.empty());
}

TEST_F(GameHandleRoomTest, OnlyThePlayerLeavingResetsTheBattleRoom) {
    GameManager& manager = *GameManager::instance;
    connection().OnRoomJoin(joined(30, "boss", 2));
    connection().OnRoomJoin(joined(31, "chat", 4, "Guild"));

    connection().OnUserExitRoom(userLeft(false));
    EXPECT_TRUE(manager.RoomVO.m_isInRoom);
    EXPECT_EQ(manager.RoomVO.m_roomType, 2);

    connection().OnUserExitRoom(userLeft(true));
    EXPECT_FALSE(manager.RoomVO.m_isInRoom);
    EXPECT_EQ(manager.RoomVO.m_roomType, -1);
    EXPECT_FALSE(manager.RoomVO.m_sfsRoom);
    EXPECT_EQ(manager.chatRoomDict.count(4), 1u);  // chat rooms stay
}

TEST_F(GameHandleRoomTest, RoomWithoutItsVariablesIsLoggedAndReadAsNone) {
    engine::GameEvent event = joined(40, "chat", 0);
    event.room->variables = {};
    testing_support::ScopedLogCapture log;
    connection().OnRoomJoin(event);
    EXPECT_GE(log.errors(), 1);
    EXPECT_EQ(GameManager::instance->chatRoomDict.count(-1), 1u);
}

}  // namespace
