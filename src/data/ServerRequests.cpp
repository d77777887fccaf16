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
