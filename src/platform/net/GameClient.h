#pragma once
// The game-server client: one TCP connection speaking the wire protocol of WireProtocol.h
// (docs/protocol.md), with login, logout and extension requests, rooms, the user's own
// identity and a lag monitor.
//
// Threading and order: everything runs on the main thread. poll() moves the socket on without
// blocking and turns what arrived into events in a queue (frame step 2; pollAll() does it for
// every client). processEvents() dispatches a snapshot of that queue in arrival order to the
// listeners, in the order they were added; events produced meanwhile wait for the next call.
//   - Each event carries the connection generation it came from: once connect() starts a new
//     connection, events still queued from an older one are dropped.
//   - disconnect() called from a listener takes effect after the dispatch, so the rest of the
//     snapshot is still delivered; the "manual" loss then arrives with the next dispatch.
//   - A malformed frame, or a parameter object that does not decode, closes the connection:
//     the loss has the reason "unknown" and the decoder's error as its detail (also logged).
// Passwords and parameter values never reach the log: debug lines show names and sizes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/ParamObject.h"
#include "platform/net/WireProtocol.h"

namespace engine {

struct GameClientConfig {
    std::string host;  // a name (resolved) or a numeric address
    std::uint16_t port = 0;
    std::string zone;
    /// Limit for resolve, connect and handshake together, in ms.
    std::uint32_t connectTimeoutMs = 10'000;
    /// Largest frame payload accepted from the server, in bytes.
    std::uint32_t maxFramePayload = wire::kMaxPayload;
    /// Monotonic microseconds for the lag monitor; empty uses the steady clock. Tests inject a
    /// fake so round trips are exact.
    std::function<std::int64_t()> monotonicMicros{};
};

struct LagMonitorSettings {
    /// Time between probes, in ms (the game uses 4 s).
    std::uint32_t intervalMs = 4'000;
    /// The reported lag is the mean of the last this-many round trips (the game uses 30).
    std::uint32_t averageWindow = 30;
};

struct GameUser {
    std::int32_t id = 0;
    std::string name;
    bool isItMe = false;
};

struct GameRoom {
    std::int32_t id = 0;
    std::string name;
    std::string groupId;
    ParamObject variables;  // "type", "name", ...
};

enum class GameEventType : std::uint8_t {
    Connection,         // success
    ConnectionLost,     // reason, detail
    ExtensionResponse,  // cmd, params, room (when addressed from one)
    PingPong,           // lagValue
    Login,              // data, user
    LoginError,         // errorCode, errorMessage
    Logout,
    RoomJoin,       // room
    RoomJoinError,  // errorCode, errorMessage
    UserExitRoom,   // user, room
};
const char* gameEventTypeName(GameEventType type);

struct GameEvent {
    GameEventType type = GameEventType::Connection;
    std::uint64_t generation = 0;
    bool success = false;
    /// "manual" (this side closed), "idle", "kick", "ban" (the server's word), "unknown"
    /// (dropped, or closed on a protocol error), or another text the server sent.
    std::string reason;
    std::string detail;  // what happened, for the log
    std::string cmd;
    ParamObject params;
    ParamObject data;
    std::int32_t lagValue = 0;  // ms
    std::int16_t errorCode = 0;
    std::string errorMessage;
    std::optional<GameRoom> room;
    std::optional<GameUser> user;
};

class GameClient {
public:
    using Listener = std::function<void(const GameEvent&)>;

    GameClient();
    ~GameClient();  // closes the connection; no event is delivered afterwards
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    void addEventListener(GameEventType type, Listener listener);
    /// Also safe inside a listener: no removed listener is called again.
    void removeAllEventListeners();

    /// Starts connecting; the outcome arrives as a Connection event. Refused (logged) while a
    /// connection is open or being made.
    void connect(GameClientConfig config);
    /// Closes the connection; a ConnectionLost "manual" follows when it was connected.
    void disconnect();
    bool isConnected() const;
    bool isConnecting() const;
    const GameClientConfig& config() const;
    /// Starts at 0 and grows with every connect().
    std::uint64_t generation() const;

    /// Requests; each returns false (logged) and sends nothing when not connected or when the
    /// frame would be over the size limit. An empty zone means the connected zone.
    bool sendLogin(const std::string& userName, const std::string& password,
                   const std::string& zone, const ParamObject& params);
    bool sendLogout();
    bool sendExtension(const std::string& name, const ParamObject& params,
                       const GameRoom* room = nullptr);

    /// Starts or stops the lag probes; results arrive as PingPong events. Off after a loss.
    void enableLagMonitor(bool on, LagMonitorSettings settings = {});
    bool lagMonitorEnabled() const;

    /// The user this connection is logged in as, or null.
    const GameUser* mySelf() const;
    const std::vector<GameRoom>& joinedRooms() const;
    const GameRoom* lastJoinedRoom() const;
    const GameRoom* getRoomById(std::int32_t id) const;

    /// Socket I/O and lag probes into the event queue; never blocks.
    void poll();
    /// Dispatches the queue snapshot (see the banner).
    void processEvents();
    std::size_t queuedEvents() const;

    /// poll() on every live client, in creation order: the frame's socket step.
    static void pollAll();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
