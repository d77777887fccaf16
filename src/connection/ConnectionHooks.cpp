#include "connection/ConnectionHooks.h"

std::function<void(const std::string&, std::int32_t, std::int32_t)>
    ConnectionHooks::sendLoginRequest;
std::function<void()> ConnectionHooks::connectToServer;
std::function<void()> ConnectionHooks::fetchRemoteConfiguration;
std::function<void()> ConnectionHooks::markShowSpecialEvent;
std::function<bool()> ConnectionHooks::tutorialRunning;
std::function<void()> ConnectionHooks::tutorialSetDefault;
std::function<bool()> ConnectionHooks::battleOnScreen;
std::function<void(const std::string&)> ConnectionHooks::requestLoadBattleSetupScene;
std::function<bool()> ConnectionHooks::missionPuzzleOpen;
std::function<void()> ConnectionHooks::missionPuzzleBackDisconnect;
std::function<void(std::int32_t)> ConnectionHooks::showLagValue;

void ConnectionHooks::clear() {
    sendLoginRequest = {};
    connectToServer = {};
    fetchRemoteConfiguration = {};
    markShowSpecialEvent = {};
    tutorialRunning = {};
    tutorialSetDefault = {};
    battleOnScreen = {};
    requestLoadBattleSetupScene = {};
    missionPuzzleOpen = {};
    missionPuzzleBackDisconnect = {};
    showLagValue = {};
}
