#pragma once
// The local game server: the game-server socket protocol and the HTTP side (login API,
// content mirror, stored battles), both on loopback, answering from a scenario.
//
// In-process use (tests):
//   devserver::DevServer server(scenario, {.cipherKey = key});   // ports 0: free ones
//   server.start(&error);
//   server.setReply("friend", 61015, R"({"ec:short": 0, "uid:long": 7})");
//   ... point the client at server.port() / server.httpBase() ...
//   auto request = server.waitForRequest("friend", 61015);       // bounded wait, no sleeps
// Edits, sends and waits are safe from any thread (start and stop belong to the owner); edits
// apply to the next request. Texts are annotated JSON objects ("ec:short": 0); a text that
// does not parse is refused (false, logged).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Scenario.h"
#include "devserver/ServerState.h"

namespace devserver {

inline constexpr std::chrono::milliseconds kDefaultWait{5000};

struct DevServerDef {
    std::uint16_t port = 0;      // game socket port; 0: a free one
    std::uint16_t httpPort = 0;  // HTTP port; 0: a free one
    std::string cipherKey;       // the login payload's 16-byte key (config/cipher.json)
};

class GameSocketServer;
class HttpService;

class DevServer {
public:
    DevServer(Scenario scenario, DevServerDef def);
    ~DevServer();  // stops
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Binds both ports and starts serving; false with *error when a port cannot be bound or
    /// the cipher key is not 16 bytes.
    bool start(std::string* error);
    void stop();
    /// Stops (when running) and starts again on the ports of its last start, so clients find
    /// it where it was; what it recorded and its scenario stay.
    bool restart(std::string* error);

    /// The bound ports; 0 before start.
    std::uint16_t port() const { return port_; }
    std::uint16_t httpPort() const { return httpPort_; }
    /// "http://127.0.0.1:<httpPort>": the login API's and the content host's base address.
    std::string httpBase() const;

    // Scenario edits.
    bool setReply(const std::string& extension, std::int32_t cmdid, const std::string& replyJson);
    bool setScript(const std::string& extension, std::int32_t cmdid, ReplyScript script);
    void setLoginApi(LoginApiScript login);
    bool setPlayer(const std::string& playerJson);
    void setLoginAnswer(LoginAnswer answer);

    // Sent now to every logged-in connection.
    bool push(const std::string& extension, const std::string& paramsJson);
    bool joinRoom(ScriptedRoom room);
    void leaveRoom(std::int32_t roomId);
    void disconnectAll(const std::string& reason);

    // What the clients sent, in arrival order.
    std::vector<ReceivedRequest> requests() const { return state_.requests(); }
    std::vector<ReceivedLogin> logins() const { return state_.logins(); }
    std::vector<LoginApiCall> loginApiCalls() const { return state_.loginApiCalls(); }
    /// The content paths asked for, in arrival order, found or not.
    std::vector<std::string> contentRequests() const { return state_.contentRequests(); }
    /// The extension requests the scenario had no answer for, in arrival order.
    std::vector<CommandKey> unanswered() const { return state_.unanswered(); }
    /// The next request for (extension, cmdid) not returned by an earlier wait; nullopt after
    /// timeout.
    std::optional<ReceivedRequest> waitForRequest(const std::string& extension, std::int32_t cmdid,
                                                  std::chrono::milliseconds timeout = kDefaultWait);
    bool waitForLogins(std::size_t count, std::chrono::milliseconds timeout = kDefaultWait);

private:
    ServerState state_;
    DevServerDef def_;
    std::unique_ptr<GameSocketServer> socket_;
    std::unique_ptr<HttpService> http_;
    std::uint16_t port_ = 0;
    std::uint16_t httpPort_ = 0;
    std::uint16_t lastPort_ = 0;  // the ports of the last start, for restart
    std::uint16_t lastHttpPort_ = 0;
};

}  // namespace devserver
