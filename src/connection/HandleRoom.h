#pragma once
// Base of the room-event handler: room joins, join errors and users leaving a room. The base
// versions do nothing; NewFromName makes the game's handler.

#include <memory>

namespace engine {
struct GameEvent;
}
class SmartFoxConnection;

class HandleRoom {
public:
    explicit HandleRoom(SmartFoxConnection& connection) : smartFoxConnection(&connection) {}
    virtual ~HandleRoom() = default;
    HandleRoom(const HandleRoom&) = delete;
    HandleRoom& operator=(const HandleRoom&) = delete;

    virtual void OnRoomJoin(const engine::GameEvent&) {}
    virtual void OnRoomJoinError(const engine::GameEvent&) {}
    virtual void OnUserExitRoom(const engine::GameEvent&) {}

    static std::unique_ptr<HandleRoom> NewFromName(SmartFoxConnection& connection);

    SmartFoxConnection* smartFoxConnection;
};
