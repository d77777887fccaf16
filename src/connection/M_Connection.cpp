#include "connection/M_Connection.h"

#include "connection/SmartFoxConnection.h"

std::string M_Connection::serverName;

namespace {

using Entry = void (SmartFoxConnection::*)(const engine::GameEvent&);

// Each event goes to the live component; one arriving while none exists is dropped.
void bind(engine::GameClient& client, engine::GameEventType type, Entry entry) {
    client.addEventListener(type, [entry](const engine::GameEvent& event) {
        if (SmartFoxConnection* connection = SmartFoxConnection::Instance)
            (connection->*entry)(event);
    });
}

}  // namespace

void M_Connection::Init(const engine::GameClientConfig& config, const std::string& key) {
    using Type = engine::GameEventType;
    serverName = key;
    sfs = std::make_shared<engine::GameClient>();
    bind(*sfs, Type::Connection, &SmartFoxConnection::OnConnection);
    bind(*sfs, Type::ConnectionLost, &SmartFoxConnection::OnConnectionLost);
    bind(*sfs, Type::ExtensionResponse, &SmartFoxConnection::OnExtensionResponse);
    bind(*sfs, Type::PingPong, &SmartFoxConnection::OnPingPong);
    bind(*sfs, Type::Login, &SmartFoxConnection::OnLoginSuccess);
    bind(*sfs, Type::LoginError, &SmartFoxConnection::OnLoginError);
    bind(*sfs, Type::Logout, &SmartFoxConnection::OnLogOut);
    bind(*sfs, Type::RoomJoin, &SmartFoxConnection::OnRoomJoin);
    bind(*sfs, Type::RoomJoinError, &SmartFoxConnection::OnRoomJoinError);
    bind(*sfs, Type::UserExitRoom, &SmartFoxConnection::OnUserExitRoom);
    sfs->connect(config);
    if (SmartFoxConnection::isExistConnect(serverName))
        SmartFoxConnection::setServerConn(serverName, sfs);
    else
        SmartFoxConnection::addServerConn(serverName, sfs);
}

void M_Connection::reset() {
    if (sfs) sfs->removeAllEventListeners();
    sfs.reset();
}
