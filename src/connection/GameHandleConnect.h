#pragma once
// What a connection result and a lost connection mean for the game: a successful connection
// sends the game-server login; a failed one tears the client down and offers a restart; a
// lost one clears the connection state and then, by its reason, reloads the start scene,
// opens a dialog, or shows the no-network overlay (over a battle it also offers to quit the
// fight; the mission puzzle gets its dialog). A failed connection that was one of that overlay's
// reconnect tries leaves the overlay up to try again, and no dialog opens.

#include <cstdint>

#include "connection/HandleConnect.h"

class GameHandleConnect : public HandleConnect {
public:
    explicit GameHandleConnect(SmartFoxConnection& connection);

    void OnConnection(const engine::GameEvent& event) override;
    void OnPingPong(const engine::GameEvent& event) override;
    void OnConnectionLost(const engine::GameEvent& event) override;

    /// The "action" of the next login: 0 fresh, 1 re-login after a dropped connection.
    std::int32_t actionLogin = 0;

private:
    void clearConnection();
    void onDropped();
};
