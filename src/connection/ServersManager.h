#pragma once
// Server choice, the login API and the game-server client's frame pump.
//
// At start-up SetConfig reads the proxy list, pings the proxies one after another into five
// latency buckets (up to 100, 200, 300, 400 ms, the rest) and picks one uniformly from the
// fastest non-empty bucket; the choice holds for the process. ExecuteConnect builds the login
// address from it, the login API exchanges the credential for the game server's port and zone
// (and a new login token), and GameConnect hands them to the connection component, whose
// connection handler sends the game-server login. Each frame the main client's queued events
// are dispatched here, so every connection, login, room and reply handler runs on the main
// thread inside that pump.
//
// The build switches are read from config/build.json when the component is created. Log lines
// never carry a login token, a social token, a device id or the login payload.
// One persistent instance; main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "connection/M_Server.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/net/GameClient.h"

class ServersManager : public engine::Behaviour {
public:
    static constexpr const char* kLoginPath = "/sdk/public?cmd=get_login_info&data=";
    static constexpr int kMaintenanceCode = 101;
    /// A ping is polled every kPingPollSeconds; after kMaxPingPolls polls it counts as slow.
    static constexpr float kPingPollSeconds = 0.05f;
    static constexpr int kMaxPingPolls = 200;

    static ServersManager* instance;

    /// The connection key of the main client.
    static std::string zoneActive;
    // Build switches (config/build.json).
    static bool isTest;
    static bool isBuildFull;
    static bool isBuildForPub;
    static bool cheatTut;
    /// The game server of the last successful login API reply in this run.
    static std::optional<engine::GameClientConfig> serverReconnect;

    /// The developer server list (test builds), shown by the developer chooser.
    std::vector<M_Server> servers;
    /// The zone to log into, from the last login API, server-switch or account-switch reply.
    std::string nameActive;
    /// The game port of a server-switch reply.
    std::int32_t port = 0;
    /// The login-API address prefix.
    std::string URLLogin;
    /// The host the game-server connection uses.
    std::string curtDomain;
    std::optional<M_Server> serverTest;
    std::optional<M_Server> curServer;
    /// The five latency buckets, in the order the pings finished.
    std::vector<M_Server> listServer1, listServer2, listServer3, listServer4, listServer5;
    std::vector<M_Server> arrServerProxy;
    /// A device id typed into the developer chooser (test builds).
    std::string m_deviceTest;
    /// Draws the pick among a bucket; tests reseed it.
    engine::Random random;

    /// Reads the proxy list, pings every proxy and sets curServer (once per process).
    engine::Routine SetConfig(std::string servers);
    /// Files `server` into one bucket, or none when the lookup fails or the time is negative.
    engine::Routine PingToServer(std::string hostName, M_Server server);
    /// One server drawn uniformly from the list; none for an empty list.
    static std::optional<M_Server> GetCurrServer(const std::vector<M_Server>& servers,
                                                 engine::Random& random);
    /// The bucket (1 to 5) for a finished ping of `ms` milliseconds; 0 (none) when negative.
    static int latencyBucket(int ms);
    std::vector<M_Server>& bucket(int number);
    /// The proxies of a server_config text; empty (logged) when it is not a valid list.
    static std::vector<M_Server> parseServerList(const std::string& servers);

    void ExecuteConnect();
    void OnLoginGame();
    void ConnectToServer(std::optional<M_Server> server);
    void LoginDeviceID();
    void LoginSocial(const std::string& token, std::int32_t type);
    /// The login payload: the JSON {"tk":..,"type":..} enciphered, Base64, URI-escaped.
    static std::string EnCryptData(const std::string& pToken, std::int32_t pType);
    /// "http(s)://host:port" + the login path for a proxy.
    static std::string loginAddress(const M_Server& server);
    engine::Routine RequesetLoginTK(std::string Url);
    /// The text of the dialog after a failed login-API request: the request's error text, or
    /// the translated "ERR_C4" when the request gave none.
    static std::string loginFailureText(const std::string& requestError);
    static void GameConnect(const M_Server& sv);
    /// Connects the main client: a registered one that is connected logs in; one neither
    /// connected nor connecting connects again; without one, a new client is made.
    static void GameConnect(const engine::GameClientConfig& config);
    static void LoginWithToken();
    /// Test builds: fills `servers` from config/dev_servers.json and opens the developer
    /// chooser; does nothing in any other build.
    void GetServerList();
    /// Covers the screen with the fader's loading screen, opens `scene`, then uncovers.
    void openSceneCovered(const std::string& scene);
    engine::Routine coverAndOpen(std::string scene);
    /// serverTest in test builds, else curServer.
    std::optional<M_Server> GetServerName() const;

    /// Dispatches the main client's queued events (the per-frame pump).
    void pumpMainClient();

    /// The client pumped each frame: the one registered under zoneActive, or the last one
    /// when none is, so that a dropped client's lost-connection event still reaches the
    /// handlers.
    std::shared_ptr<engine::GameClient> sfsF;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void startLogin(const std::string& credential, std::int32_t type);
    void onLoginReply(const std::string& body);
    static void readBuildSwitches();
};
