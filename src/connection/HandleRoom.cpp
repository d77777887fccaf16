/*
 * Builds the GameHandleRoom that the caller owns through its base type.
 */
#include "connection/HandleRoom.h"

#include "connection/GameHandleRoom.h"

std::unique_ptr<HandleRoom> HandleRoom::NewFromName(SmartFoxConnection& connection) {
    return std::make_unique<GameHandleRoom>(connection);
}
