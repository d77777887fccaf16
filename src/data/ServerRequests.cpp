#include "data/ServerRequests.h"

#include "data/DataHooks.h"

ServerRequests::Door& ServerRequests::door() {
    static Door current;
    return current;
}

void ServerRequests::send(const std::string& extension, const engine::ParamObject& params) {
    if (const Door& replaced = door()) {
        replaced(extension, params);
        return;
    }
    DataHooks::sendExtension(extension, params);
}

ServerRequests::Door ServerRequests::replaceDoorForTests(Door replacement) {
    Door previous = std::move(door());
    door() = std::move(replacement);
    return previous;
}

ServerRequests::RoomDoor& ServerRequests::roomDoor() {
    static RoomDoor current;
    return current;
}

void ServerRequests::send(const std::string& extension, const engine::ParamObject& params,
                          const engine::GameRoom* room) {
    if (const RoomDoor& replaced = roomDoor()) {
        replaced(extension, params, room);
        return;
    }
    if (const Door& replaced = door()) {
        replaced(extension, params);
        return;
    }
    DataHooks::sendExtensionToRoom(extension, params, room);
}

ServerRequests::RoomDoor ServerRequests::replaceRoomDoorForTests(RoomDoor replacement) {
    RoomDoor previous = std::move(roomDoor());
    roomDoor() = std::move(replacement);
    return previous;
}
