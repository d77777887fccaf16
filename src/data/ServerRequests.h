#pragma once
// The door the data caches' list requests leave by: the connection component's
// SendExtention (which applies the sending rule) through DataHooks::sendExtension, or nothing
// when there is no connection component. A request may be addressed to a joined room (the
// chat's). Tests put a recorder in its place. Main thread only.

#include <functional>
#include <string>

#include "platform/net/ParamObject.h"

namespace engine {
struct GameRoom;
}

class ServerRequests {
public:
    using Door = std::function<void(const std::string& extension, const engine::ParamObject&)>;
    /// A recorder of room-addressed requests: the room is null for none.
    using RoomDoor = std::function<void(const std::string& extension, const engine::ParamObject&,
                                        const engine::GameRoom* room)>;

    static void send(const std::string& extension, const engine::ParamObject& params);
    /// The same, addressed to `room` (null: no room).
    static void send(const std::string& extension, const engine::ParamObject& params,
                     const engine::GameRoom* room);
    /// The door in use; empty: the connection.
    static Door& door();
    /// The room-addressed door in use. While it is empty, room-addressed requests go through
    /// the plain door when one is set.
    static RoomDoor& roomDoor();
};
