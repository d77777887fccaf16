#include "connection/ServersManager.h"

#include "connection/SmartFoxConnection.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"

ServersManager* ServersManager::instance = nullptr;
std::string ServersManager::zoneActive = "MAIN_SERVER";
bool ServersManager::isTest = false;
std::optional<engine::GameClientConfig> ServersManager::serverReconnect;

void ServersManager::Awake() {
    engine::claimPersistentInstance(instance, *this);
}

void ServersManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ServersManager::Update() {
    pumpMainClient();
}

void ServersManager::GameConnect(const engine::GameClientConfig& config) {
    engine::GameClient* client = SmartFoxConnection::getConn(zoneActive);
    if (client) {
        if (!client->isConnected() && !client->isConnecting()) client->connect(config);
        return;
    }
    SmartFoxConnection* connection = SmartFoxConnection::Instance;
    if (!connection) {
        engine::log::error("no connection component to connect with");
        return;
    }
    connection->Init(config, zoneActive);
}

void ServersManager::pumpMainClient() {
    // Held here, so a handler that drops the client from the registry cannot free it while
    // it is still dispatching.
    const SmartFoxConnection::ClientPtr client = SmartFoxConnection::getConnShared(zoneActive);
    if (client) client->processEvents();
}
