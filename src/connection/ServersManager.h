#pragma once
// Server choice and the game-server client's frame pump. This holds the connection key, the
// build switch and the last game server the connection Parts read, starts a connection to a
// chosen game server, and dispatches the main client's queued events once a frame, so every
// connection, login, room and reply handler runs on the main thread inside that pump.

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/net/GameClient.h"

class ServersManager : public engine::Behaviour {
public:
    static ServersManager* instance;

    /// The connection key of the main client.
    static std::string zoneActive;
    /// The test-build switch.
    static bool isTest;
    /// The game server of the last successful login API reply in this run.
    static std::optional<engine::GameClientConfig> serverReconnect;

    /// Connects the main client to the game server: a client registered under zoneActive that
    /// is neither connected nor connecting connects again; without one, a new client is made.
    static void GameConnect(const engine::GameClientConfig& config);

    /// Dispatches the main client's queued events (the per-frame pump).
    static void pumpMainClient();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
