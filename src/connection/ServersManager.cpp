#include "connection/ServersManager.h"

#include <limits>

#include "connection/LoadingManager.h"
#include "connection/LoginSendUtil.h"
#include "connection/SmartFoxConnection.h"
#include "data/C_Util.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Http.h"
#include "platform/net/NameLookup.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/net/Ping.h"
#include "platform/net/UriEscape.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/GameManager.h"
#include "shell/ScenesManager.h"
#include "shell/ScreenFader.h"

ServersManager* ServersManager::instance = nullptr;
std::string ServersManager::zoneActive = "MAIN_SERVER";
bool ServersManager::isTest = false;
bool ServersManager::isBuildFull = false;
bool ServersManager::isBuildForPub = false;
bool ServersManager::cheatTut = false;
std::optional<engine::GameClientConfig> ServersManager::serverReconnect;

namespace {

constexpr const char* kBuild = "build";

/// The no-network overlay is up: it retries by itself, so a failed step of its way back only
/// logs instead of offering a restart.
bool wayBackRunning() {
    return LoadingManager::Instance && LoadingManager::Instance->isWithoutInternetShown();
}
constexpr std::int32_t kTypeGuest = 0;
constexpr std::int32_t kTypeDeviceId = 4;
constexpr const char* kHttpsPrefix = "https://";
constexpr const char* kHttpPrefix = "http://";
/// The socket port of every developer server.
constexpr std::int32_t kDeveloperGamePort = 9933;

std::string defaultGameHost() {
    return engine::config::text(kBuild, "default_game_host", "127.0.0.1");
}

/// JSON string literal of a text (the credential may hold any character).
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

/// The host of a proxy's "adr", with an optional http or https scheme taken off.
M_Server proxyFrom(std::string address, std::int32_t port, std::string content) {
    M_Server server;
    if (address.starts_with(kHttpsPrefix)) {
        server.useHttps = true;
        address.erase(0, std::string_view(kHttpsPrefix).size());
    } else if (address.starts_with(kHttpPrefix)) {
        address.erase(0, std::string_view(kHttpPrefix).size());
    }
    while (!address.empty() && address.back() == '/') address.pop_back();
    server.Host = std::move(address);
    server.TCPPort = port;
    server.res_proxy = std::move(content);
    return server;
}

bool validPort(std::int64_t port) {
    return port > 0 && port <= std::numeric_limits<std::uint16_t>::max();
}

}  // namespace

void ServersManager::Awake() {
    if (!engine::claimPersistentInstance(instance, *this)) return;
    readBuildSwitches();
    URLLogin = engine::config::text(kBuild, "default_login_url");
}

void ServersManager::readBuildSwitches() {
    isTest = engine::config::flag(kBuild, "isTest");
    isBuildFull = engine::config::flag(kBuild, "isBuildFull");
    isBuildForPub = engine::config::flag(kBuild, "isBuildForPub");
    cheatTut = engine::config::flag(kBuild, "cheatTut");
}

void ServersManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ServersManager::Update() {
    pumpMainClient();
}

// ---- Server choice ----

std::vector<M_Server> ServersManager::parseServerList(const std::string& servers) {
    std::string error;
    const auto root = engine::ParamObject::fromJson(servers, &error);
    DATA_FAIL_IF(!root, {}, "server_config is not a JSON object: ", error);
    const engine::ParamArray* list = root->tryGetArray("list");
    DATA_FAIL_IF(!list, {}, "server_config has no array \"list\"");
    std::vector<M_Server> proxies;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject* entry = list->tryGetObject(i);
        if (!entry) {
            engine::log::error("server_config list entry ", i, " is not an object");
            continue;
        }
        const auto address = entry->tryGetText("adr");
        const auto port = entry->tryGetInt("port");
        if (!address || address->empty() || !port) {
            engine::log::error("server_config list entry ", i, " lacks \"adr\" or \"port\"");
            continue;
        }
        const auto content = entry->tryGetText("res");
        proxies.push_back(proxyFrom(std::string(*address), *port,
                                    content ? std::string(*content) : std::string()));
    }
    return proxies;
}

int ServersManager::latencyBucket(int ms) {
    if (ms < 0) return 0;
    if (ms <= 100) return 1;
    if (ms <= 200) return 2;
    if (ms <= 300) return 3;
    if (ms <= 400) return 4;
    return 5;
}

std::vector<M_Server>& ServersManager::bucket(int number) {
    ENGINE_ASSERT(number >= 1 && number <= 5, "latency buckets are numbered 1 to 5");
    switch (number) {
        case 1:
            return listServer1;
        case 2:
            return listServer2;
        case 3:
            return listServer3;
        case 4:
            return listServer4;
        default:
            return listServer5;
    }
}

std::optional<M_Server> ServersManager::GetCurrServer(const std::vector<M_Server>& servers,
                                                      engine::Random& random) {
    if (servers.empty()) return std::nullopt;
    return servers[static_cast<std::size_t>(random.range(0, static_cast<int>(servers.size())))];
}

engine::Routine ServersManager::SetConfig(std::string servers) {
    if (curServer) {
        engine::log::warn("a server was already chosen in this run; keeping it");
        co_return;
    }
    arrServerProxy = parseServerList(servers);
    for (const M_Server& proxy : arrServerProxy) {
        // Made before the co_await: this compiler destroys temporaries of a co_await
        // expression twice.
        engine::Routine ping = PingToServer(proxy.Host, proxy);
        co_await std::move(ping);
    }
    for (int number = 1; number <= 5; ++number) {
        if (bucket(number).empty()) continue;
        curServer = GetCurrServer(bucket(number), random);
        co_return;
    }
    if (arrServerProxy.empty()) {
        engine::log::error("server_config names no usable proxy; no server chosen");
        co_return;
    }
    engine::log::warn("no proxy answered a ping; using the first listed");
    curServer = arrServerProxy.front();
}

engine::Routine ServersManager::PingToServer(std::string hostName, M_Server server) {
    const engine::NameLookupResult lookup = engine::lookupHost(hostName);
    if (!lookup.ok()) {
        engine::log::error("+++++++++ PING ERROR :", engine::log::outside(hostName), ": ",
                           lookup.error);
        co_return;
    }
    if (!validPort(server.TCPPort)) {
        engine::log::error("+++++++++ PING ERROR :", engine::log::outside(hostName), ": port ",
                           server.TCPPort, " is out of range");
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(kPingPollSeconds);
    engine::Ping ping(lookup.addresses.front(), static_cast<std::uint16_t>(server.TCPPort));
    for (int polls = 0;;) {
        if (ping.isDone()) {
            const int number = latencyBucket(ping.time());
            if (number == 0) {
                engine::log::warn("ping to ", engine::log::outside(hostName),
                                  " failed: ", ping.error());
                co_return;
            }
            bucket(number).push_back(std::move(server));
            co_return;
        }
        ++polls;
        co_await engine::WaitForSecondsRealtime(kPingPollSeconds);
        if (polls > kMaxPingPolls) {
            listServer5.push_back(std::move(server));
            co_return;
        }
    }
}

std::optional<M_Server> ServersManager::GetServerName() const {
    return isTest ? serverTest : curServer;
}

// ---- Login ----

std::string ServersManager::loginAddress(const M_Server& server) {
    return std::string(server.useHttps ? kHttpsPrefix : kHttpPrefix) + server.Host + ":" +
           std::to_string(server.TCPPort) + kLoginPath;
}

void ServersManager::ExecuteConnect() {
    if (isTest) {
        URLLogin = engine::config::text(kBuild, "default_login_url");
        OnLoginGame();
        return;
    }
    if (!curServer) {
        engine::log::warn("no server chosen; the login does not start");
        return;
    }
    curtDomain = curServer->Host;
    URLLogin = loginAddress(*curServer);
    OnLoginGame();
}

void ServersManager::OnLoginGame() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    if (!manager->reConnect) {
        if (isTest && !isBuildForPub) {
            GetServerList();
        } else {
            ConnectToServer(std::nullopt);
        }
        return;
    }
    M_Server record;
    if (isTest && serverTest) {
        curtDomain = serverTest->Host;
        record.TCPPort = serverTest->TCPPort;
    } else {
        if (curtDomain.empty()) curtDomain = defaultGameHost();
        record.TCPPort = port;
    }
    record.Host = curtDomain;
    record.Zone = nameActive;
    GameConnect(record);
}

void ServersManager::GetServerList() {
    if (!isTest) return;
    servers.clear();
    const engine::ParamArray* list = engine::config::file("dev_servers").tryGetArray("servers");
    DATA_FAIL_IF_VOID(!list, "config dev_servers has no array \"servers\"");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject* entry = list->tryGetObject(i);
        if (!entry) {
            engine::log::error("config dev_servers entry ", i, " is not an object");
            continue;
        }
        M_Server server;
        server.Name = std::string(entry->tryGetText("name").value_or(""));
        server.Zone = std::string(entry->tryGetText("zone").value_or(""));
        server.Host = std::string(entry->tryGetText("host").value_or(""));
        server.Api = std::string(entry->tryGetText("api").value_or(""));
        server.TCPPort = kDeveloperGamePort;
        server.Status = 1;
        servers.push_back(std::move(server));
    }
    openSceneCovered("ChooseServer");
}

void ServersManager::openSceneCovered(const std::string& scene) {
    if (!isActiveAndEnabled()) {
        ScenesManager::changeSceneOrLoad(scene);
        return;
    }
    StartCoroutine(coverAndOpen(scene));
}

engine::Routine ServersManager::coverAndOpen(std::string scene) {
    co_await ScreenFader::FadeSceneOut(ScreenFader::FadeType::Loading);
    const auto uncover = [self = engine::ObjRef<ServersManager>(this)] {
        if (ServersManager* manager = self.get(); manager && manager->isActiveAndEnabled())
            manager->StartCoroutine(ScreenFader::FadeSceneIn());
    };
    // A change to the active scene is refused without a callback: uncover at once.
    if (engine::SceneManager::activeSceneName() == scene) {
        uncover();
        co_return;
    }
    ScenesManager::changeSceneOrLoad(scene, uncover);
}

void ServersManager::ConnectToServer(std::optional<M_Server> server) {
    serverTest = server;
    const std::string token = engine::PlayerPrefs::GetString("loginToken");
    if (isTest && server) curtDomain = server->Host;
    if (token.empty()) {
        if (engine::config::flag(kBuild, "deviceLoginWithoutToken")) {
            LoginDeviceID();
            return;
        }
        openSceneCovered("LoginScene");
        return;
    }
    startLogin(token, kTypeGuest);
}

void ServersManager::LoginDeviceID() {
    std::string credential = C_Util::GetDeviceID();
    if (isTest && !m_deviceTest.empty())
        credential = engine::config::text(kBuild, "test_device_prefix") + m_deviceTest;
    startLogin(credential, kTypeDeviceId);
}

void ServersManager::LoginSocial(const std::string& token, std::int32_t type) {
    startLogin(token, type);
}

void ServersManager::startLogin(const std::string& credential, std::int32_t type) {
    const std::string prefix = isTest && serverTest ? serverTest->Api : URLLogin;
    if (prefix.empty()) {
        engine::log::error("no login address is set; the login does not start");
        return;
    }
    StartCoroutine(RequesetLoginTK(prefix + EnCryptData(credential, type)));
}

std::string ServersManager::EnCryptData(const std::string& pToken, std::int32_t pType) {
    const std::string json =
        "{\"tk\":" + jsonString(pToken) + ",\"type\":" + std::to_string(pType) + "}";
    return engine::uriEscapeDataString(C_Util::CryptAES(json));
}

std::string ServersManager::loginFailureText(const std::string& requestError) {
    return requestError.empty() ? GameManager::Translate("ERR_C4") : requestError;
}

engine::Routine ServersManager::RequesetLoginTK(std::string Url) {
    serverReconnect.reset();
    const long timeoutMs = engine::config::integer(kBuild, "login_timeout_ms", 15000);
    const engine::HttpRequest request =
        engine::Http::get(std::move(Url), {}, {.timeoutMs = timeoutMs});
    co_await request.untilDone();
    const engine::HttpResponse& response = request.response();
    if (!response.ok()) {
        // The address carries the login payload: only the outcome is logged.
        engine::log::error("login API failed: ", engine::httpResultName(response.result), " ",
                           response.status, " ", response.error);
        if (wayBackRunning()) co_return;  // the no-network overlay tries again by itself
        if (GameManager* manager = GameManager::instance)
            manager->showNotiConfirmDisConnect(loginFailureText(response.error), nullptr,
                                               [] { C_Util::RestartApp(); });
        co_return;
    }
    onLoginReply(std::string(response.bodyText()));
}

void ServersManager::onLoginReply(const std::string& body) {
    GameManager* manager = GameManager::instance;
    std::string error;
    const auto reply = engine::ParamObject::fromJson(body, &error);
    if (!reply) {
        engine::log::error("login API reply is not a JSON object: ", error);
        if (manager && !wayBackRunning())
            manager->showNotiConfirmDisConnect(GameManager::Translate("ERR_C4"), nullptr,
                                               [] { C_Util::RestartApp(); });
        return;
    }
    if (const auto code = reply->tryGetInt("ec")) {
        engine::log::warn("login API answered ec ", *code);
        if (!manager) return;
        if (*code == kMaintenanceCode) {
            manager->showNotiConfirmDisConnect(GameManager::Translate("ERR_C1"), nullptr, [] {});
        } else {
            manager->showNoti(std::to_string(*code), false);
        }
        return;
    }
    const auto gamePort = reply->tryGetInt("port");
    const auto zone = reply->tryGetText("zone");
    const auto loginKey = reply->tryGetText("login_key");
    if (!gamePort || !validPort(*gamePort) || !zone || !loginKey) {
        engine::log::error("login API reply lacks a valid \"port\", \"zone\" or \"login_key\"");
        if (manager && !wayBackRunning())
            manager->showNotiConfirmDisConnect(GameManager::Translate("ERR_C4"), nullptr,
                                               [] { C_Util::RestartApp(); });
        return;
    }
    if (curtDomain.empty()) curtDomain = defaultGameHost();
    M_Server game;
    game.TCPPort = *gamePort;
    game.Host = curtDomain;
    game.Zone = std::string(*zone);
    nameActive = game.Zone;
    serverReconnect = engine::GameClientConfig{
        .host = game.Host, .port = static_cast<std::uint16_t>(game.TCPPort), .zone = game.Zone};
    engine::PlayerPrefs::SetString("loginToken", *loginKey);
    engine::PlayerPrefs::Save();
    GameConnect(game);
}

void ServersManager::GameConnect(const M_Server& sv) {
    if (!validPort(sv.TCPPort)) {
        engine::log::error("game server port ", sv.TCPPort, " is out of range");
        return;
    }
    GameConnect(engine::GameClientConfig{
        .host = sv.Host, .port = static_cast<std::uint16_t>(sv.TCPPort), .zone = sv.Zone});
}

void ServersManager::GameConnect(const engine::GameClientConfig& config) {
    zoneActive = "MAIN_SERVER";
    engine::GameClient* client = SmartFoxConnection::getConn(zoneActive);
    if (client) {
        if (client->isConnected()) {
            LoginWithToken();
        } else if (!client->isConnecting()) {
            client->connect(config);
        }
        return;
    }
    SmartFoxConnection* connection = SmartFoxConnection::Instance;
    if (!connection) {
        engine::log::error("no connection component to connect with");
        return;
    }
    connection->Init(config, zoneActive);
}

void ServersManager::LoginWithToken() {
    LoginSendUtil().sendLoginRequest(engine::PlayerPrefs::GetString("loginToken"), 1, 0);
}

void ServersManager::pumpMainClient() {
    if (SmartFoxConnection::ClientPtr current = SmartFoxConnection::getConnShared(zoneActive))
        sfsF = std::move(current);
    // A copy, so a handler that drops the client cannot free it while it is dispatching.
    const SmartFoxConnection::ClientPtr client = sfsF;
    if (client) client->processEvents();
}
