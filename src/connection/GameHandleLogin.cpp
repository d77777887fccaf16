/*
 * Acts on the game server's answer to a login. A success runs through shared steps (badges,
 * energy, caches) and then splits on the reply's "action": freshLogin builds the player and
 * changes scene, while a re-login resumes the fight or repeats the requests of the open popup and
 * screen. Replies that cannot be used end in abandonLogin, and a refused login key may go through
 * askForNewLoginKey first. The flags isLoggedIn, playerLoaded and loginKeyStale on the shared
 * connection carry the state from one login to the next, and optional hooks reach the features
 * outside.
 */
#include "connection/GameHandleLogin.h"

#include <algorithm>
#include <array>

#include "connection/AnalyticsManager.h"
#include "connection/CmdDefine.h"
#include "connection/ConnectionHooks.h"
#include "connection/ErrorCode.h"
#include "connection/GameHandleConnect.h"
#include "connection/LoadingManager.h"
#include "connection/M_User.h"
#include "connection/OneSignalManager.h"
#include "connection/PAD_Manager.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "connection/StartupFailure.h"
#include "data/CacheManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/net/GameClient.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/ScenesManager.h"
#include "shell/UiManager.h"
#include "social/FriendSendUtil.h"

namespace {

constexpr std::uint8_t kFreshLogin = 0;
constexpr std::uint8_t kRelogin = 1;
constexpr std::int32_t kPopupMail = 1;
constexpr std::int32_t kPopupFriend = 2;
constexpr std::int32_t kPopupQuest = 3;
constexpr std::int32_t kPopupBag = 9;
constexpr std::int32_t kBattlePvpOffline = 4;
constexpr std::int32_t kBattleArena = 6;
constexpr std::int32_t kLinkFacebook = 1;
constexpr std::int32_t kLinkGoogle = 2;
/// The game server's login error for a login key it did not hand out (it restarted since).
constexpr std::int16_t kStaleLoginKey = 3;

// One row is one request; a screen that needs several has several rows, sent in table order.
struct PlainRequest {
    C_Enum::ScenceName screen;
    const char* extension;
    std::int32_t cmdid;
};

// Screens whose data comes back with one plain command (the sage academy needs two).
constexpr std::array kScreenRequests = {
    PlainRequest{C_Enum::ScenceName::Alliance, "guild", 25010},
    PlainRequest{C_Enum::ScenceName::MonsterHunt, "hunt", 32002},
    PlainRequest{C_Enum::ScenceName::Mirage, "hero", 16020},
    PlainRequest{C_Enum::ScenceName::Tower_Of_Time, "tower", 33000},
    PlainRequest{C_Enum::ScenceName::Campaign, "campaign", 22001},
    PlainRequest{C_Enum::ScenceName::Milestone, "wol", 63000},
    PlainRequest{C_Enum::ScenceName::Celestial, "celestial", 27001},
    PlainRequest{C_Enum::ScenceName::Arena, "arena", 38000},
    PlainRequest{C_Enum::ScenceName::Sage_Academy, "mage", 24000},
    PlainRequest{C_Enum::ScenceName::Sage_Academy, "mage", 24007},
    PlainRequest{C_Enum::ScenceName::ZirariCotage, "hero", 16023},
};

// Without a connection instance the request is dropped silently, so callers need no check of their
// own.
void send(const char* extension, engine::ParamObject params) {
    if (SmartFoxConnection::Instance)
        SmartFoxConnection::Instance->SendExtention(extension, params);
}

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

void requestEnergyInfo() {
    send("bag", command(CmdDefine::GET_ENERGY_INFO));
}

// The clear comes before the load is started, so the loader fills emptied caches. OnLoginSuccess
// calls this ahead of freshLogin, which then writes its own CacheManager values after the clear.
void reloadCaches() {
    CacheManager::Clear();
    engine::scheduler().start(CacheManager::_LoadData());
}

void switchBadge(bool on, const char* id) {
    if (NotiManager::instance) NotiManager::instance->RecNoti(on, {id});
}

// "notify" is optional: without it just JsonData runs. Without a NotiManager the badges in the
// reply are skipped.
void applyServerBadges(const engine::ParamObject& data) {
    if (!NotiManager::instance) return;
    NotiManager::instance->JsonData();
    if (data.containsKey("notify"))
        NotiManager::instance->RecNotiSv(true, data.getTextArray("notify"));
}

// A full test build goes straight to "HomeGame" and starts no pack download. Otherwise the
// download is started before the scene change: the first packs for a player still in the new
// tutorial, all the non-tutorial ones for the rest. Without a PAD_Manager the loading scene opens
// all the same.
void openNextScene(const M_User& user) {
    if (ServersManager::isTest && ServersManager::isBuildFull) {
        ScenesManager::changeSceneOrLoad("HomeGame",
                                         [] { CacheManager::showNoti_FirstTimeInGame = true; });
        return;
    }
    if (PAD_Manager* packs = PAD_Manager::Instance) {
        if (UiManager::checkNewTutorial(user.stage, user.first_server)) {
            packs->Download_First();
        } else {
            packs->Download_All(PAD_Manager::DownloadMode::NotTutorial);
        }
    }
    ScenesManager::changeSceneOrLoad("LoadingScene");
}

}  // namespace

// The connection flags are set before the reply is examined; abandonLogin takes isLoggedIn back if
// the reply turns out unusable. A read error from any step inside the try block ends there too, so
// the lag monitor starts just for logins that went through.
void GameHandleLogin::OnLoginSuccess(const engine::GameEvent& event) {
    const engine::ParamObject& data = event.data;
    smartFoxConnection->isLoggedIn = true;
    smartFoxConnection->loginKeyStale = false;
    if (GameManager::instance) GameManager::instance->reConnect = false;
    try {
        applyServerBadges(data);
        requestEnergyInfo();
        reloadCaches();
        const auto action = data.tryGetByte("action");
        if (!action) {
            // Neither a fresh login nor a re-login: nothing would leave the splash.
            engine::log::error("login reply without a byte \"action\"; start-up cannot go on");
            abandonLogin();
            return;
        }
        if (action == kRelogin && !smartFoxConnection->playerLoaded) {
            // Nothing to pick up again: no player was ever loaded, and the start would stay.
            engine::log::error(
                "re-login answered before any player was loaded; start-up "
                "cannot go on");
            abandonLogin();
            return;
        }
        // The hook is called for a re-login alone, and its answer matters: true means the fight
        // took over, so neither the popup nor the screen asks for data again. A hook that is not
        // set counts as false.
        const bool fightResumed =
            action == kRelogin && ConnectionHooks::resumeFight && ConnectionHooks::resumeFight();
        if (action == kRelogin && !fightResumed) {
            ReloadAPIPopup();
            LoadAPIScene();
        } else if (action == kFreshLogin) {
            if (!freshLogin(data)) return;
            // Set after freshLogin has returned, so a record that throws while being read does not
            // count as a loaded player, and a later re-login does not build on it.
            smartFoxConnection->playerLoaded = true;
        }
        // Runs after both kinds of login, once the player record is in place.
        if (ConnectionHooks::resendPendingPurchases) ConnectionHooks::resendPendingPurchases();
        if (ConnectionHooks::resendPendingTutorialSave)
            ConnectionHooks::resendPendingTutorialSave();
    } catch (const engine::ParamReadError& error) {
        engine::log::error("login reply: ", error.what());
        abandonLogin();
        return;
    }
    enableLagMonitor();
}

void GameHandleLogin::abandonLogin() {
    // Torn down, so that the new start the dialog offers logs in on a fresh connection.
    smartFoxConnection->isLoggedIn = false;
    // The active zone's client is removed before its state is reset; askForNewLoginKey keeps the
    // same order.
    SmartFoxConnection::removeServerConn(ServersManager::zoneActive, true);
    SmartFoxConnection::reset(ServersManager::zoneActive);
    showStartupFailure();
}

// The record is read first, so a failure there throws before any setting, badge or token is
// touched. Later reads can still throw after some values were stored; the caller's catch then
// abandons the login.
bool GameHandleLogin::freshLogin(const engine::ParamObject& data) {
    // A record that does not read leaves the player nowhere to go: the connection dialog.
    M_User user(data);
    user.ApplyLoginSettings();
    // The link badges show what is still to be linked: with linked = {1} the first search
    // succeeds, so "link_facebook" goes off and "link_google" goes on.
    const bool facebook = std::ranges::find(user.linked, kLinkFacebook) != user.linked.end();
    const bool google = std::ranges::find(user.linked, kLinkGoogle) != user.linked.end();
    switchBadge(!facebook, "link_facebook");
    switchBadge(!google, "link_google");
    CacheManager::Time_StampServer = data.getInt("timestamp_sv");
    CacheManager::TimeVip_ArchMage = data.getInt("vip_archmage");
    CacheManager::TimeVip_Protector = data.getInt("vip_protector");
    CacheManager::specialEvent = data.getBool("iap");
    CacheManager::checkin_Event = data.getBool("checkin");
    GameManager* manager = GameManager::instance;
    if (manager) {
        // "ia" is read inside this branch, so without a GameManager its absence cannot fail the
        // login.
        manager->LoadIAPPackage(data.getBool("ia"));
        manager->m_User = user;
    }
    if (ConnectionHooks::loadStoreProducts) ConnectionHooks::loadStoreProducts();
    // Save follows at once, so the token is written out before the scene change at the end.
    engine::PlayerPrefs::SetString("loginToken", user.tk);
    engine::PlayerPrefs::Save();
    OneSignalManager::OnLoginSucceeded(kFreshLogin, user.sid, user.uId);
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->OnUserIdAssgined(user.account_id);
    openNextScene(user);
    return true;
}

// Looks the client up anew by the active zone; if there is none, nothing is switched on. The
// measured lag comes back through OnPingPong.
void GameHandleLogin::enableLagMonitor() {
    if (engine::GameClient* client = SmartFoxConnection::getConn(ServersManager::zoneActive))
        client->enableLagMonitor(true, {.intervalMs = 4'000, .averageWindow = 30});
}

void GameHandleLogin::ReloadAPIPopup() {
    // Without the hook the id is -1, which matches none of the tests below, so nothing is sent.
    const std::int32_t popup = ConnectionHooks::currentPopup ? ConnectionHooks::currentPopup() : -1;
    if (popup == kPopupMail) send("mail", command(40008));
    if (popup == kPopupFriend) FriendSendUtil::RequetsListFriend();
    if (popup == kPopupQuest) send("quest", command(34000));
    if (popup == kPopupBag) {
        send("bag", command(20015));
        send("campaign", command(22001));
    }
}

// Screens that need more than a plain command have their own case and return from it; the rest go
// through the table. A hook that is not set makes its case do nothing.
void GameHandleLogin::LoadAPIScene() {
    const C_Enum::ScenceName screen = CacheManager::getCurrentScene();
    switch (screen) {
        case C_Enum::ScenceName::HeroAcademy:
            if (ConnectionHooks::heroAcademyReconnect) ConnectionHooks::heroAcademyReconnect();
            return;
        case C_Enum::ScenceName::ChatScene:
            if (ConnectionHooks::reloadChatScene) ConnectionHooks::reloadChatScene();
            return;
        case C_Enum::ScenceName::IAP:
            if (ConnectionHooks::storeShowSkyMarket) ConnectionHooks::storeShowSkyMarket();
            return;
        case C_Enum::ScenceName::ShopInGame: {
            engine::ParamObject params = command(50000);
            params.putInt("idS", 0);
            send("store", params);
            return;
        }
        case C_Enum::ScenceName::FightingP2:
        case C_Enum::ScenceName::BattleSetUp: {
            GameManager* manager = GameManager::instance;
            // Battle types 4 and 6 ask for nothing here. Any other type is passed to the hook as
            // text, so type 2 becomes "2".
            if (!manager || manager->typeBattle == kBattlePvpOffline ||
                manager->typeBattle == kBattleArena)
                return;
            manager->showLoading(TypeLoading::LoadingIcon);
            if (ConnectionHooks::requestLoadBattleSetupScene)
                ConnectionHooks::requestLoadBattleSetupScene(std::to_string(manager->typeBattle));
            return;
        }
        default:
            // The loop does not stop at the first match, because a screen may have two rows:
            // Sage_Academy sends 24000 and then 24007. A screen without a row sends nothing.
            for (const PlainRequest& request : kScreenRequests)
                if (request.screen == screen) send(request.extension, command(request.cmdid));
    }
}

void GameHandleLogin::OnLoginError(const engine::GameEvent& event) {
    engine::log::error("game-server login refused: code ", event.errorCode, " ",
                       engine::log::outside(event.errorMessage));
    const std::string code = std::to_string(event.errorCode);
    if (const auto text = ErrorCode::description(code)) {
        notificationError = std::string(*text);
    } else {
        engine::log::warn("login error code ", code, " is not in the error table");
    }
    // The dialog is held back when a new key has been asked for; otherwise a stale key ends like
    // any other refusal.
    if (event.errorCode == kStaleLoginKey && askForNewLoginKey()) return;
    showStartupFailure();
}

// Traced at start-up: the first code 3 finds loginKeyStale false, sets it and asks for a key; a
// second finds it true and returns false, so the dialog opens. With the no-network overlay up, the
// flag does not stop further tries. OnLoginSuccess clears it.
bool GameHandleLogin::askForNewLoginKey() {
    const bool wayBack =
        LoadingManager::Instance && LoadingManager::Instance->isWithoutInternetShown();
    // At start-up one new key is asked for; a second refusal means the key is not the trouble.
    if (smartFoxConnection->loginKeyStale && !wayBack) return false;
    // Tested before the teardown, so that when no key can be asked for, the client is left as it
    // was.
    if (!ConnectionHooks::connectToServer) return false;
    engine::log::warn("the game server refused the login key: asking the login API for a new one");
    smartFoxConnection->loginKeyStale = true;
    SmartFoxConnection::removeServerConn(ServersManager::zoneActive, true);
    SmartFoxConnection::reset(ServersManager::zoneActive);
    // The connect handler outlives the removed client, so its flag has to be lowered by hand
    // before the new attempt starts.
    if (smartFoxConnection->handleConnect) smartFoxConnection->handleConnect->isConnected = false;
    ConnectionHooks::connectToServer();
    return true;
}
