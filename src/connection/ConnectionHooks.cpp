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
std::function<void()> ConnectionHooks::quitFightOffline;
std::function<bool()> ConnectionHooks::cancelFightRequest;
std::function<bool()> ConnectionHooks::resumeFight;
std::function<bool()> ConnectionHooks::missionPuzzleOpen;
std::function<void()> ConnectionHooks::missionPuzzleBackDisconnect;
std::function<void(std::int32_t)> ConnectionHooks::showLagValue;
std::function<std::string()> ConnectionHooks::currentLanguageName;
std::function<void(const std::string&, bool)> ConnectionHooks::applyLanguage;
std::function<std::int32_t()> ConnectionHooks::currentPopup;
std::function<void()> ConnectionHooks::heroAcademyReconnect;
std::function<void()> ConnectionHooks::storeShowSkyMarket;
std::function<void()> ConnectionHooks::reloadChatScene;
std::function<void()> ConnectionHooks::loadStoreProducts;
std::function<void()> ConnectionHooks::resendPendingPurchases;
std::function<void()> ConnectionHooks::resendPendingTutorialSave;

void ConnectionHooks::clear() {
    sendLoginRequest = {};
    connectToServer = {};
    fetchRemoteConfiguration = {};
    markShowSpecialEvent = {};
    tutorialRunning = {};
    tutorialSetDefault = {};
    battleOnScreen = {};
    requestLoadBattleSetupScene = {};
    quitFightOffline = {};
    cancelFightRequest = {};
    resumeFight = {};
    missionPuzzleOpen = {};
    missionPuzzleBackDisconnect = {};
    showLagValue = {};
    currentLanguageName = {};
    applyLanguage = {};
    currentPopup = {};
    heroAcademyReconnect = {};
    storeShowSkyMarket = {};
    reloadChatScene = {};
    loadStoreProducts = {};
    resendPendingPurchases = {};
    resendPendingTutorialSave = {};
}
