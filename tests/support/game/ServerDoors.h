#pragma once
// Puts a recorder in place of the door the data caches' requests leave by.

#include <utility>

#include "data/ServerRequests.h"

namespace testing_support {

/// Replaces the door (an empty one restores the connection); returns the previous one.
inline ServerRequests::Door replaceDoor(ServerRequests::Door replacement) {
    return std::exchange(ServerRequests::door(), std::move(replacement));
}

/// Replaces the room-addressed door; returns the previous one.
inline ServerRequests::RoomDoor replaceRoomDoor(ServerRequests::RoomDoor replacement) {
    return std::exchange(ServerRequests::roomDoor(), std::move(replacement));
}

}  // namespace testing_support
