#pragma once
// The persistent component that owns the game-server connection: the clients by connection
// key, the four event handlers, the device's reachability (read every frame) and the one door
// requests leave by.
//
// Sending rule: a command goes out only while the main client is connected and logged in.
// Otherwise it is dropped, never queued or sent later, and a spinner shown for it goes away.
// While the no-network overlay is up (it reconnects by itself) nothing more happens; else that
// overlay is hidden too, and with network a test build reconnects to the last game
// server, without network the "ERR_C6" dialog opens, whose actions re-check the network
// every 0.1 s until it returns.
//
// A login request sent and not answered (no login success or error) within the build setting
// "game_login_timeout_ms" (real time) tears the client down and shows the start-up failure
// dialog; resending the login does not move that deadline.
// Main thread only; every handler runs inside the frame's event pump.

#include <map>
#include <memory>
#include <string>

#include "connection/HandleConnect.h"
#include "connection/HandleExtension.h"
#include "connection/HandleLogin.h"
#include "connection/HandleRoom.h"
#include "connection/M_Connection.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "platform/net/GameClient.h"

class SmartFoxConnection : public engine::Behaviour {
public:
    using ClientPtr = std::shared_ptr<engine::GameClient>;

    static SmartFoxConnection* Instance;

    bool isLoggedIn = false;
    /// The connection under way is a try of the no-network overlay: failing, it leaves the
    /// overlay to try again instead of opening the connection dialog.
    bool overlayTry = false;
    /// A fresh login has built the player's record in this process; before it, a re-login
    /// has nothing to pick up and a drop is met with a fresh login again.
    bool playerLoaded = false;
    /// The game server refused the stored login key as not its own (it restarted with a new
    /// one): the way back asks the login API for a new key until a login succeeds.
    bool loginKeyStale = false;
    std::unique_ptr<HandleConnect> handleConnect;
    std::unique_ptr<HandleExtension> handleExtension;
    std::unique_ptr<HandleLogin> handleLogin;
    std::unique_ptr<HandleRoom> handleRoom;
    /// The last reachability reading, for developers.
    std::string m_ReachabilityText;
    /// The device reports that it can reach a network.
    bool Internet = true;

    /// Sends a feature command by the sending rule above. `room` addresses it to a room.
    void SendExtention(const std::string& extension, const engine::ParamObject& params,
                       const engine::GameRoom* room = nullptr);
    /// Sent only while the main client is connected; otherwise logged and dropped.
    void SendLogin(const std::string& zone, const engine::ParamObject& params);
    /// A login request is out and not yet answered.
    bool loginPending() const { return loginWatch_.isRunning(); }
    void SendLogout();

    /// Makes, wires and connects a client under the key unless one is registered there.
    void Init(const engine::GameClientConfig& config, const std::string& key);
    /// Test builds: ReconnectToLastServer; live builds: nothing.
    void Reconnect();
    /// Connects again to the game server of the last login API reply, in every build (the
    /// no-network overlay's way back; the login that follows is a re-login after a drop);
    /// without one, logged and nothing happens.
    void ReconnectToLastServer();
    /// The no-network dialog and its re-check loop.
    void ShowDialogConfim();

    // The client registry, for the process.
    static engine::GameClient* getConn(const std::string& key);
    /// The registered client itself; a holder keeps it alive while it dispatches.
    static ClientPtr getConnShared(const std::string& key);
    static bool isExistConnect(const std::string& key);
    /// Adding under a key already present is a programmer error (refused).
    static void addServerConn(const std::string& key, ClientPtr client);
    static void setServerConn(const std::string& key, ClientPtr client);
    static void removeServerConn(const std::string& key, bool disconnect);
    /// Disconnects the main client when the key is registered and it is connected.
    static void DistConnection(const std::string& key);
    /// Resets and forgets the wrapper under the key.
    static void reset(const std::string& key);
    /// Forgets every client and wrapper (tests, shutdown).
    static void clearRegistries();

    // The client's ten events, each passed on to its handler.
    void OnConnection(const engine::GameEvent& event);
    void OnConnectionLost(const engine::GameEvent& event);
    void OnExtensionResponse(const engine::GameEvent& event);
    void OnPingPong(const engine::GameEvent& event);
    void OnLoginSuccess(const engine::GameEvent& event);
    void OnLoginError(const engine::GameEvent& event);
    void OnLogOut(const engine::GameEvent& event);
    void OnRoomJoin(const engine::GameEvent& event);
    void OnRoomJoinError(const engine::GameEvent& event);
    void OnUserExitRoom(const engine::GameEvent& event);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::map<std::string, ClientPtr>& dictConnection();
    static std::map<std::string, std::unique_ptr<M_Connection>>& dictConn();
    void readReachability();
    engine::Routine recheckNetwork();
    static engine::Routine watchLogin(engine::ObjRef<SmartFoxConnection> self, float seconds);
    void onLoginUnanswered();
    static void closeLostConnectionDialog();

    engine::RoutineHandle loginWatch_;
};
