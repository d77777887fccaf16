#pragma once
// Base of the connection-event handler: connection results, lag measurements and lost
// connections. The base versions only log; NewFromName makes the game's handler, so the
// connection component never names the concrete class.

#include <memory>

namespace engine {
struct GameEvent;
}
class SmartFoxConnection;

class HandleConnect {
public:
    explicit HandleConnect(SmartFoxConnection& connection) : smartFoxConnection(&connection) {}
    virtual ~HandleConnect() = default;
    HandleConnect(const HandleConnect&) = delete;
    HandleConnect& operator=(const HandleConnect&) = delete;

    virtual void OnConnection(const engine::GameEvent& event);
    virtual void OnPingPong(const engine::GameEvent& event);
    virtual void OnConnectionLost(const engine::GameEvent& event);

    static std::unique_ptr<HandleConnect> NewFromName(SmartFoxConnection& connection);

    /// The owning component, which outlives its handlers.
    SmartFoxConnection* smartFoxConnection;
    bool isConnected = false;
};
