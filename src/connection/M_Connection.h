#pragma once
// One game-server client: made, wired to the connection component's ten event entry points
// and connecting, then registered under its connection key.

#include <memory>
#include <string>

#include "platform/net/GameClient.h"

class M_Connection {
public:
    /// Makes a new client, binds its events, starts connecting with the configuration and
    /// registers the client under the key (replacing any client there).
    void Init(const engine::GameClientConfig& config, const std::string& key);
    /// Removes every listener from the client and drops it.
    void reset();

    /// Shared with the client registry, so a client removed inside its own event dispatch
    /// stays alive until the dispatch returns.
    std::shared_ptr<engine::GameClient> sfs;
    /// The key given to the last Init.
    static std::string serverName;
};
