#include <gtest/gtest.h>

#include "ConnectionFixture.h"

namespace {

using connection_test::ConnectionFixture;

class GameManagerTest : public ConnectionFixture {};

TEST_F(GameManagerTest, SetDefaultClearsTheLoginsBattleStateButKeepsTheBattleKind) {
    GameManager& manager = *GameManager::instance;
    manager.typeBattle = 6;
    manager.current_area = 2;
    manager.current_station = 5;
    manager.rebattle_station = 5;
    manager.m_uidFriendOffline = 77;
    manager.RoomVO.m_isInRoom = true;
    manager.RoomVO.m_roomType = 1;
    manager.chatRoomDict[3].m_isInRoom = true;

    manager.SetDefault();

    EXPECT_EQ(manager.typeBattle, 6);
    EXPECT_EQ(manager.current_area, -1);
    EXPECT_EQ(manager.current_station, -1);
    EXPECT_EQ(manager.rebattle_station, -1);
    EXPECT_EQ(manager.m_uidFriendOffline, -1);
    EXPECT_FALSE(manager.RoomVO.m_isInRoom);
    EXPECT_EQ(manager.RoomVO.m_roomType, -1);
    EXPECT_EQ(manager.chatRoomDict.count(3), 1u);
}

TEST_F(GameManagerTest, LaterCopyDestroysItselfAndKeepsTheFirstManagersState) {
    GameManager* first = GameManager::instance;
    first->typeBattle = 3;
    const engine::ObjRef<GameManager> copy = makeManager<GameManager>("GameManager");
    engine.step();
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(GameManager::instance->typeBattle, 3);
    EXPECT_FALSE(copy.valid());
}

}  // namespace
