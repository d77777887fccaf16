#pragma once
// The server's game-server side on loopback: the frame protocol of "platform/net/WireProtocol.h"
// over TCP. It answers the hello, the login (the scenario's player record, once the request
// carries the login key the login API handed out), pings, logouts and extension requests
// (from the scenario), records what the client sent, and sends pushes, room joins and exits
// and disconnects on request. Sockets run on an io_context on a thread of its own; calls from
// other threads are posted to it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "devserver/ServerState.h"

namespace devserver {

/// Login error codes the server answers with.
enum class LoginRefusal : std::int16_t {
    MalformedRequest = 1,  // the parameter object does not decode
    UnknownZone = 2,       // the zone is not the scenario's
    BadToken = 3,          // "tk" is not the login key the login API handed out
};

class GameSocketServer {
public:
    explicit GameSocketServer(ServerState& state);
    ~GameSocketServer();  // stops
    GameSocketServer(const GameSocketServer&) = delete;
    GameSocketServer& operator=(const GameSocketServer&) = delete;

    /// Binds port (0: a free one) and starts the I/O thread. Returns the bound port, or
    /// nullopt with *error.
    std::optional<std::uint16_t> start(std::uint16_t port, std::string* error);
    /// Closes every connection and joins the I/O thread; idempotent.
    void stop();

    // Sent to every logged-in connection. The texts were checked by the caller.
    void push(ScriptedPush push);
    void joinRoom(ScriptedRoom room);
    /// Tells each client that it left the room (a user-exit-room naming itself).
    void leaveRoom(std::int32_t roomId);
    /// Sends a disconnect with the reason ("idle", "kick", "ban", ...) and closes.
    void disconnectAll(std::string reason);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
