#pragma once
// The door the data caches' list requests leave by: the connection component's
// SendExtention (which applies the sending rule) through DataHooks::sendExtension, or nothing
// when there is no connection component. Tests put a recorder in its place. Main thread only.

#include <functional>
#include <string>

#include "platform/net/ParamObject.h"

class ServerRequests {
public:
    using Door = std::function<void(const std::string& extension, const engine::ParamObject&)>;

    static void send(const std::string& extension, const engine::ParamObject& params);
    /// Replaces the door (an empty one restores the connection); returns the previous one.
    static Door replaceDoorForTests(Door door);

private:
    static Door& door();
};
