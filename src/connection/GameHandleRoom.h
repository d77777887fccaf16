#pragma once
// Room events: a joined chat room is recorded by channel, any other joined room (outside the
// "adventure" group) becomes the battle room; the player leaving any room resets the battle
// room record.

#include "connection/HandleRoom.h"

class GameHandleRoom : public HandleRoom {
public:
    using HandleRoom::HandleRoom;

    void OnRoomJoin(const engine::GameEvent& event) override;
    void OnRoomJoinError(const engine::GameEvent& event) override;
    void OnUserExitRoom(const engine::GameEvent& event) override;
};
