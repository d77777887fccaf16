#include "connection/SmartFoxConnection.h"

#include "connection/LoadingManager.h"
#include "connection/ServersManager.h"
#include "connection/StartupFailure.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/sdk/Reachability.h"
#include "shell/DialogConfirm.h"
#include "shell/GameManager.h"

SmartFoxConnection* SmartFoxConnection::Instance = nullptr;

std::map<std::string, SmartFoxConnection::ClientPtr>& SmartFoxConnection::dictConnection() {
    static std::map<std::string, ClientPtr> clients;
    return clients;
}

std::map<std::string, std::unique_ptr<M_Connection>>& SmartFoxConnection::dictConn() {
    static std::map<std::string, std::unique_ptr<M_Connection>> wrappers;
    return wrappers;
}

void SmartFoxConnection::Awake() {
    if (!engine::claimPersistentInstance(Instance, *this)) return;
    handleConnect = HandleConnect::NewFromName(*this);
    handleExtension = HandleExtension::NewFromName(*this);
    handleLogin = HandleLogin::NewFromName(*this);
    handleRoom = HandleRoom::NewFromName(*this);
    readReachability();
}

void SmartFoxConnection::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SmartFoxConnection::Update() {
    readReachability();
}

void SmartFoxConnection::readReachability() {
    using engine::sdk::NetworkReachability;
    switch (engine::sdk::Reachability::current()) {
        case NetworkReachability::NotReachable:
            Internet = false;
            m_ReachabilityText = "Not Reachable.";
            break;
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            Internet = true;
            m_ReachabilityText = "Reachable via carrier data network.";
            break;
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            Internet = true;
            m_ReachabilityText = "Reachable via Local Area Network.";
            break;
        default:  // a reading we do not know keeps the last one
            break;
    }
}

void SmartFoxConnection::SendExtention(const std::string& extension,
                                       const engine::ParamObject& params,
                                       const engine::GameRoom* room) {
    engine::GameClient* client = getConn(ServersManager::zoneActive);
    if (client && client->isConnected() && isLoggedIn) {
        client->sendExtension(extension, params, room);
        return;
    }
    ENGINE_LOG_DEV("request to ", extension, " dropped: not logged in");
    LoadingManager* loading = LoadingManager::Instance;
    if (loading && loading->isWithoutInternetShown()) {
        loading->Hide();  // its spinner goes; the overlay stays and carries on reconnecting
        return;
    }
    if (loading) {
        loading->Hide();
        loading->HideWithoutInternet();
    }
    if (Internet) {
        Reconnect();
    } else if (GameManager::instance) {
        ShowDialogConfim();
    }
}

void SmartFoxConnection::SendLogin(const std::string& zone, const engine::ParamObject& params) {
    engine::GameClient* client = getConn(ServersManager::zoneActive);
    if (!client || !client->isConnected()) {
        engine::log::warn("login request dropped: not connected");
        return;
    }
    client->sendLogin("", "", zone, params);
    if (!loginWatch_.isRunning()) {
        const auto timeoutMs = engine::config::integer("build", "game_login_timeout_ms", 15000);
        loginWatch_ = StartCoroutine(watchLogin(this, static_cast<float>(timeoutMs) / 1000.0f));
    }
}

engine::Routine SmartFoxConnection::watchLogin(engine::ObjRef<SmartFoxConnection> self,
                                               float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (SmartFoxConnection* connection = self.get()) connection->onLoginUnanswered();
}

void SmartFoxConnection::onLoginUnanswered() {
    if (isLoggedIn) return;
    engine::log::error("game-server login unanswered; the client is torn down");
    if (LoadingManager* loading = LoadingManager::Instance) loading->HideWithoutInternet();
    removeServerConn(ServersManager::zoneActive, true);
    reset(ServersManager::zoneActive);
    if (handleConnect) handleConnect->isConnected = false;
    showStartupFailure();
}

void SmartFoxConnection::SendLogout() {
    engine::GameClient* client = getConn(ServersManager::zoneActive);
    if (!client || !client->isConnected()) {
        engine::log::warn("logout request dropped: not connected");
        return;
    }
    client->sendLogout();
}

void SmartFoxConnection::Init(const engine::GameClientConfig& config, const std::string& key) {
    if (dictConnection().contains(key)) return;
    auto wrapper = std::make_unique<M_Connection>();
    wrapper->Init(config, key);
    dictConn().try_emplace(key, std::move(wrapper));
}

void SmartFoxConnection::Reconnect() {
    if (ServersManager::isTest) ReconnectToLastServer();
}

void SmartFoxConnection::ReconnectToLastServer() {
    if (!ServersManager::serverReconnect) {
        engine::log::warn("no game server to reconnect to");
        return;
    }
    ServersManager::GameConnect(*ServersManager::serverReconnect);
}

void SmartFoxConnection::ShowDialogConfim() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    const engine::ObjRef<SmartFoxConnection> self(this);
    const auto recheck = [self] {
        SmartFoxConnection* connection = self.get();
        if (!connection) return;
        if (LoadingManager::Instance) LoadingManager::Instance->ShowWithoutInternet();
        connection->StartCoroutine(connection->recheckNetwork());
    };
    manager->showDialogConfirm(GameManager::Translate("ERR_C6"), nullptr, recheck, recheck);
}

engine::Routine SmartFoxConnection::recheckNetwork() {
    co_await engine::WaitForSeconds(0.1f);
    if (LoadingManager::Instance) LoadingManager::Instance->HideWithoutInternet();
    if (Internet) {
        Reconnect();
    } else {
        ShowDialogConfim();
    }
}

engine::GameClient* SmartFoxConnection::getConn(const std::string& key) {
    return getConnShared(key).get();
}

SmartFoxConnection::ClientPtr SmartFoxConnection::getConnShared(const std::string& key) {
    const auto found = dictConnection().find(key);
    return found == dictConnection().end() ? nullptr : found->second;
}

bool SmartFoxConnection::isExistConnect(const std::string& key) {
    return dictConnection().contains(key);
}

void SmartFoxConnection::addServerConn(const std::string& key, ClientPtr client) {
    const bool added = dictConnection().try_emplace(key, std::move(client)).second;
    ENGINE_ASSERT(added, "a client is already registered under this key");
}

void SmartFoxConnection::setServerConn(const std::string& key, ClientPtr client) {
    dictConnection().insert_or_assign(key, std::move(client));
}

void SmartFoxConnection::removeServerConn(const std::string& key, bool disconnect) {
    if (disconnect) DistConnection(key);
    dictConnection().erase(key);
}

void SmartFoxConnection::DistConnection(const std::string& key) {
    if (!isExistConnect(key)) return;
    engine::GameClient* main = getConn(ServersManager::zoneActive);
    if (main && main->isConnected()) main->disconnect();
}

void SmartFoxConnection::reset(const std::string& key) {
    const auto found = dictConn().find(key);
    if (found == dictConn().end()) return;
    found->second->reset();
    dictConn().erase(found);
}

void SmartFoxConnection::clearRegistries() {
    for (auto& [key, wrapper] : dictConn()) wrapper->reset();
    dictConn().clear();
    dictConnection().clear();
}

void SmartFoxConnection::OnConnection(const engine::GameEvent& event) {
    handleConnect->OnConnection(event);
}
void SmartFoxConnection::OnConnectionLost(const engine::GameEvent& event) {
    handleConnect->OnConnectionLost(event);
}
void SmartFoxConnection::OnExtensionResponse(const engine::GameEvent& event) {
    handleExtension->OnExtensionResponse(event);
}
void SmartFoxConnection::OnPingPong(const engine::GameEvent& event) {
    handleConnect->OnPingPong(event);
}
void SmartFoxConnection::OnLoginSuccess(const engine::GameEvent& event) {
    loginWatch_.kill();
    // Logged in again after a drop: the way back is over.
    if (LoadingManager* loading = LoadingManager::Instance) loading->HideWithoutInternet();
    closeLostConnectionDialog();
    handleLogin->OnLoginSuccess(event);
}
void SmartFoxConnection::closeLostConnectionDialog() {
    // Its question ("Reconnect?", "Try again?") is answered once a login succeeds.
    GameManager* manager = GameManager::instance;
    engine::GameObject* object = manager ? manager->NotiDisconnect.get() : nullptr;
    if (!object || !object->activeSelf()) return;
    if (DialogConfirm* dialog = object->getComponent<DialogConfirm>()) {
        dialog->callback = {};
        dialog->hideDialog();
    }
}

void SmartFoxConnection::OnLoginError(const engine::GameEvent& event) {
    loginWatch_.kill();
    handleLogin->OnLoginError(event);
}
void SmartFoxConnection::OnLogOut(const engine::GameEvent& event) {
    handleLogin->OnLogOut(event);
}
void SmartFoxConnection::OnRoomJoin(const engine::GameEvent& event) {
    handleRoom->OnRoomJoin(event);
}
void SmartFoxConnection::OnRoomJoinError(const engine::GameEvent& event) {
    handleRoom->OnRoomJoinError(event);
}
void SmartFoxConnection::OnUserExitRoom(const engine::GameEvent& event) {
    handleRoom->OnUserExitRoom(event);
}
