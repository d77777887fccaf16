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
